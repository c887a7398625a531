#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace engine {

class Rigidbody;
class CapsuleCollider;

// Moves a walking form: a capsule on a dynamic rigidbody whose rotation is frozen, so only
// this component turns it. Its input component calls `move` every physics step; gravity
// comes from the body itself.
class ThirdPersonCharacter : public Component {
    MM_COMPONENT(ThirdPersonCharacter, Component)

  public:
    static void describe(TypeBuilder<ThirdPersonCharacter>& t);

    float walkSpeed = 3.0f;           // metres per second
    float runSpeedMultiplier = 2.0f;  // applied while `run` is set
    bool run = false;
    float turnSpeed = 360.0f;  // degrees per second towards the movement direction
    float jumpPower = 6.0f;    // upward speed given by a jump, metres per second
    float groundCheckDistance = 0.3f;

    // `desired` is a world-space direction on the ground plane; lengths above 1 are cut
    // to 1. A jump is taken only while grounded. Ignored while this component is disabled.
    void move(Vec3 desired, bool crouch, bool jump);

    bool grounded() const { return grounded_; }
    bool crouching() const { return crouching_; }
    // For animation: the move along the facing direction (-1..1), and the signed angle
    // still to turn, as a fraction of a half turn (-1..1, positive to the right).
    float forwardAmount() const { return forwardAmount_; }
    float turnAmount() const { return turnAmount_; }

    void awake() override;

  private:
    bool checkGround(Rigidbody& body) const;

    bool grounded_ = false;
    bool crouching_ = false;
    float forwardAmount_ = 0.0f;
    float turnAmount_ = 0.0f;
};

}  // namespace engine
