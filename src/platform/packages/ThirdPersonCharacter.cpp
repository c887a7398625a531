#include "platform/packages/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Small enough that standing still does not count as a direction to face.
constexpr float kMinTurnInput = 1e-3f;
// The ground ray starts this far inside the capsule, so a base resting exactly on the
// ground (or sunk slightly into it) still finds it.
constexpr float kRayStartInset = 0.1f;

}  // namespace

void ThirdPersonCharacter::describe(TypeBuilder<ThirdPersonCharacter>& t) {
    MM_FIELDS(t, walkSpeed, runSpeedMultiplier, run, turnSpeed, jumpPower, groundCheckDistance);
    t.readOnly<bool>("grounded", [](const ThirdPersonCharacter& c) { return c.grounded(); });
    t.readOnly<bool>("crouching", [](const ThirdPersonCharacter& c) { return c.crouching(); });
    t.readOnly<float>("forwardAmount",
                      [](const ThirdPersonCharacter& c) { return c.forwardAmount(); });
    t.readOnly<float>("turnAmount", [](const ThirdPersonCharacter& c) { return c.turnAmount(); });
    MM_OPS(t, move);
}

void ThirdPersonCharacter::awake() {
    // Contacts must never tip the capsule over; turning is done here.
    if (auto* body = getComponent<Rigidbody>()) {
        body->setConstraints(body->constraints() | RigidbodyConstraints::FreezeRotation);
    }
}

bool ThirdPersonCharacter::checkGround(Rigidbody& body) const {
    Vec3 base = transform().position();
    if (auto* capsule = getComponent<CapsuleCollider>()) {
        base = transform().transformPoint(capsule->center()) -
               Vec3::up() * (capsule->height() * 0.5f * transform().lossyScale().y);
    }
    const Vec3 origin = base + Vec3::up() * kRayStartInset;
    const float reach = kRayStartInset + groundCheckDistance;
    for (const RaycastHit& hit :
         PhysicsWorld::of(world()).raycastAll(origin, Vec3::down(), reach)) {
        if (hit.rigidbody != &body) return true;  // our own capsule is not ground
    }
    return false;
}

void ThirdPersonCharacter::move(Vec3 desired, bool crouch, bool jump) {
    if (!isActiveAndEnabled()) return;
    auto* body = getComponent<Rigidbody>();
    if (!body) return;

    desired.y = 0;
    if (desired.sqrMagnitude() > 1.0f) desired = desired.normalized();
    crouching_ = crouch;
    grounded_ = checkGround(*body);

    const Vec3 local = transform().inverseTransformDirection(desired);
    forwardAmount_ = local.z;
    turnAmount_ = desired.sqrMagnitude() > kMinTurnInput * kMinTurnInput
                      ? std::atan2(local.x, local.z) / std::numbers::pi_v<float>
                      : 0.0f;

    if (desired.sqrMagnitude() > kMinTurnInput * kMinTurnInput) {
        const float maxDegrees = turnSpeed * world().time().fixedDeltaTime();
        const Quat facing =
            Quat::rotateTowards(transform().rotation(), Quat::lookRotation(desired), maxDegrees);
        // Set on both so the step that follows starts from the new facing.
        body->moveRotation(facing);
        transform().setRotation(facing);
    }

    const float speed = walkSpeed * (run ? runSpeedMultiplier : 1.0f);
    Vec3 velocity = desired * speed;
    velocity.y = body->velocity().y;  // gravity keeps acting through the body
    if (jump && grounded_) {
        velocity.y = jumpPower;
        grounded_ = false;
    }
    body->setVelocity(velocity);
}

}  // namespace engine
