#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Body;
}

// A shape as a collider describes it, in its own object's space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 size = Vec3::one();                      // box
    float radius = 0.5f;                          // sphere, capsule
    float height = 2.0f;                          // capsule, end to end
    int direction = 1;                            // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;    // mesh, three per triangle
};

// The shape of an object for the physics simulation. Colliders on a rigidbody's object
// and its children move with that body; any other collider is static and follows its
// transform when something moves it. A trigger reports overlaps instead of colliding.
//
// A collider takes part while it is active and enabled: hiding or disabling it removes it
// from the simulation at once (with no exit events), showing it again adds it back.
class Collider : public Component {
    MM_COMPONENT(Collider, Component)

  public:
    static void describe(TypeBuilder<Collider>& t);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's (scaled) space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    // The rigidbody on this object or its nearest parent that has one; null if none.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the simulation now.
    bool inSimulation() const { return body_ != nullptr; }

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

  protected:
    // Subclasses call this when their shape's dimensions change.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_;
    PhysicsWorld* physics_ = nullptr;  // set while in the simulation
    physics_detail::Body* body_ = nullptr;
};

}  // namespace engine
