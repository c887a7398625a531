#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

// Puts its object under the physics simulation: the colliders on the object and its
// children form one body, moved by gravity, forces and contacts, and the object's
// transform follows it after every physics step. A kinematic body is moved only by its
// transform (or movePosition / moveRotation) and pushes dynamic bodies out of its way.
//
// The centre of mass is the object's origin. Forces added while the body is not in the
// simulation (its object hidden) are dropped.
class Rigidbody final : public Component {
    MM_COMPONENT(Rigidbody, Component)

  public:
    static void describe(TypeBuilder<Rigidbody>& t);
    ~Rigidbody() override;

    // Kilograms; values below 1e-7 are raised to it.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Velocity damping per step: v <- v / (1 + drag * dt). Negative values count as 0.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    // Metres per second, world space.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    Vec3 position() const;
    Quat rotation() const;

    // Forces and torques act in the next physics step (see ForceMode).
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // The force at a world point: it also turns the body about its centre of mass.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position` of `force` at the centre, falling off linearly to nothing
    // at `radius` (radius 0: no falloff). `upwardsModifier` lowers the point the push comes
    // from by that many metres, which lifts what it throws. A body at the very point is
    // pushed straight up.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to the pose in the next physics step: kinematic bodies sweep there and
    // push what is in the way; dynamic ones are placed there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    bool inSimulation() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend class RaycastVehicle;
    void accumulate(Vec3 force, ForceMode mode, Vec3& impulse, Vec3& velocityChange);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is out of the simulation.
    Vec3 velocity_;
    Vec3 angularVelocity_;
    // Waiting for the next step: impulses (N s; torques N m s) and direct velocity changes.
    Vec3 linearImpulse_;
    Vec3 linearVelocityChange_;
    Vec3 angularImpulse_;
    Vec3 angularVelocityChange_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
    PhysicsWorld* physics_ = nullptr;
    physics_detail::Body* body_ = nullptr;
};

}  // namespace engine
