#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class ThirdPersonCharacter;

// Turns the player's axes and jump button into moves of the character on the same object,
// relative to the camera when one is set (world axes otherwise).
class ThirdPersonUserControl : public Component {
    MM_COMPONENT(ThirdPersonUserControl, Component)

  public:
    static void describe(TypeBuilder<ThirdPersonUserControl>& t);

    Ref<GameObject> cameraTransform;

    // The world-space move the current input asks for.
    Vec3 desiredMove() const;

    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    bool jumpPressed() const;
    // A press seen in a frame without a physics step is kept for the next step.
    bool jumpQueued_ = false;
};

}  // namespace engine
