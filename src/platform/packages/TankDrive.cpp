#include "platform/packages/TankDrive.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kHeadingHoldGain = 10;  // per second
}  // namespace

void TankDrive::describe(TypeBuilder<TankDrive>& t) {
    MM_FIELDS(t, throttleAxis, steeringAxis, acceleration, maxSpeed, turnRate, controlsEnabled);
}

void TankDrive::fixedUpdate() {
    auto* rb = getComponent<Rigidbody>();
    if (!rb || rb->isKinematic()) return;
    const Input& in = world().input();
    const float throttle =
        controlsEnabled ? mathf::clamp(in.getAxis(throttleAxis), -1.0f, 1.0f) : 0.0f;
    const float steering =
        controlsEnabled ? mathf::clamp(in.getAxis(steeringAxis), -1.0f, 1.0f) : 0.0f;

    // The throttle changes the ground velocity directly, capped at the top speed, so the
    // cap holds after the step too. Tracks grip sideways (only the speed along the hull is
    // kept) and brake at the same rate when the throttle is let go.
    Vec3 flat = transform().forward();
    flat.y = 0;
    if (flat.sqrMagnitude() == 0) return;
    flat = flat.normalized();
    const Vec3 v = rb->velocity();
    const Vec3 ground{v.x, 0, v.z};
    const float dv = acceleration * world().time().deltaTime();
    float along = dot(ground, flat);
    along = throttle != 0 ? mathf::clamp(along + dv * throttle, -maxSpeed, maxSpeed)
                          : mathf::moveTowards(along, 0, dv);
    rb->addForce(flat * along - ground, ForceMode::VelocityChange);

    // Ground contacts nudge the heading a little each step; without steering the drive
    // holds the heading it had, as tracks do.
    const float yaw = transform().eulerAngles().y;
    float yawRate = steering * turnRate * mathf::kDeg2Rad;
    if (steering != 0 || !holdingHeading_) {
        heldYaw_ = yaw;
        holdingHeading_ = steering == 0;
    } else {
        yawRate = mathf::deltaAngle(yaw, heldYaw_) * mathf::kDeg2Rad * kHeadingHoldGain;
    }
    const Vec3 av = rb->angularVelocity();
    rb->setAngularVelocity({av.x, yawRate, av.z});
}

}  // namespace engine
