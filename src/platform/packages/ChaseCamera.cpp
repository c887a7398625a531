/*
 * Places the camera once per frame in `lateUpdate`: it picks a target, eases towards the desired
 * position, pulls the result in front of walls, then aims and sets the field of view. `snap_`
 * makes the next placement skip the easing, after enabling or a change of target.
 */
#include "platform/packages/ChaseCamera.h"

#include "platform/packages/CameraClearance.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/packages/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace engine {

void ChaseCamera::describe(TypeBuilder<ChaseCamera>& t) {
    MM_FIELDS(t, target, targets, distance, height, lookHeight, minFieldOfView, maxFieldOfView,
              speedForMaxFieldOfView, damping, clipWalls, wallMask, wallOffset);
    t.readOnly<Vec3>("desiredPosition", [](const ChaseCamera& c) {
         return c.desiredPosition();
     }).readOnly<float>("speedFraction", [](const ChaseCamera& c) { return c.speedFraction(); });
}

Vec3 ChaseCamera::desiredPosition() const {
    const Transform* t = target.get();
    if (!t) return transform().position();
    Vec3 heading = projectOnPlane(t->forward(), Vec3::up());
    // A car on its nose or tail has no heading on the ground; keep the world's.
    heading = heading.sqrMagnitude() > 1e-6f ? heading.normalized() : Vec3::forward();
    // With the defaults this is 6 metres behind and 2.5 above the target, whatever its pitch or
    // roll.
    return t->position() - heading * distance + Vec3::up() * height;
}

float ChaseCamera::speedFraction() const {
    const Transform* t = target.get();
    if (!t) return 0;
    if (const auto* car = t->gameObject().getComponent<CarController>()) {
        return car->speedFraction();
    }
    const auto* body = t->gameObject().getComponent<Rigidbody>();
    // A plain body is measured by its whole velocity, falling and sliding included. A limit of
    // zero or less gives 0 rather than a division by zero.
    if (!body || !(speedForMaxFieldOfView > 0)) return 0;
    return mathf::clamp01(body->velocity().magnitude() / speedForMaxFieldOfView);
}

Vec3 ChaseCamera::clip(Vec3 from, Vec3 to) const {
    return keepCameraClear(world(), from, to, wallOffset, wallMask, target.get());
}

void ChaseCamera::pickTarget() {
    const Transform* current = target.get();
    // A shown target is kept even if it is not in `targets`. When no candidate is shown either,
    // the old target stays.
    if (current && current->gameObject().activeInHierarchy()) return;
    for (const Ref<Transform>& candidate : targets) {
        Transform* t = candidate.get();
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        target = t;
        snap_ = true;  // a new car: no sweep across the level to reach it
        return;
    }
}

void ChaseCamera::onEnable() {
    snap_ = true;
}

void ChaseCamera::lateUpdate() {
    pickTarget();
    const Transform* t = target.get();
    // Leaving here keeps `snap_` set, so the jump still happens once there is a target.
    if (!t) return;
    Transform& self = transform();
    const Vec3 wanted = desiredPosition();
    Vec3 position = wanted;
    if (!snap_ && damping > 0) {
        // The exponential makes the easing independent of the frame rate: damping 8 at 60 frames
        // per second covers about 12 percent of the gap per frame.
        const float k = 1.0f - std::exp(-damping * world().time().deltaTime());
        position = Vec3::lerp(self.position(), wanted, k);
    }
    snap_ = false;
    const Vec3 look = t->position() + Vec3::up() * lookHeight;
    // Clipping comes after the easing, as an eased position could itself lie behind a wall. The
    // next frame eases on from the clipped place.
    if (clipWalls) position = clip(look, position);
    self.setPosition(position);
    // Clipping can put the camera on the look point itself, which leaves no direction to aim in.
    if ((look - position).sqrMagnitude() > 1e-8f) self.lookAt(look);

    if (auto* camera = getComponent<Camera>()) {
        camera->fieldOfView = mathf::lerp(minFieldOfView, maxFieldOfView, speedFraction());
    }
}

}  // namespace engine
