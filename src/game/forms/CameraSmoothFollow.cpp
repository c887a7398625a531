#include "game/forms/CameraSmoothFollow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/CameraClearance.h"

namespace game {
namespace {
constexpr int kDefaultLayerMask = 1;
// Room kept around the camera: a little more than its near plane.
constexpr float kCameraRadius = 0.35f;

// Up for the view: the world's, unless the view looks almost straight up or down, where
// the target's keeps it defined.
engine::Vec3 levelUp(engine::Vec3 toTarget, const engine::Transform& target) {
    const engine::Vec3 dir = toTarget.normalized();
    return std::abs(engine::dot(dir, engine::Vec3::up())) > 0.98f ? target.up()
                                                                  : engine::Vec3::up();
}
}  // namespace

void CameraSmoothFollow::describe(engine::TypeBuilder<CameraSmoothFollow>& t) {
    MM_FIELDS(t, target, distance, height, damping, smoothRotation, followBehind, rotationDamping,
              followStats);
}

void CameraSmoothFollow::onEnable() {
    // No target or no stats: keep the framing set on the camera instead of failing.
    engine::Transform* t = target.get();
    if (!t) return;
    CamStats* stats = t->gameObject().getComponent<CamStats>();
    followStats = engine::Ref<CamStats>(stats);
    if (!stats) return;
    distance = stats->distance;
    height = stats->height;
    damping = stats->heightDamping;
}

void CameraSmoothFollow::fixedUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    engine::Transform& self = transform();
    const float dt = world().time().deltaTime();
    const engine::Vec3 local{0, height, followBehind ? -distance : distance};
    const engine::Vec3 wanted = t->transformPoint(local);
    self.setPosition(engine::Vec3::lerp(self.position(), wanted, dt * damping));

    // The world's up, not the target's: a banking flyer does not roll the view with it.
    const engine::Vec3 toTarget = t->position() - self.position();
    const engine::Vec3 up = levelUp(toTarget, *t);
    if (smoothRotation) {
        const engine::Quat look = engine::Quat::lookRotation(toTarget, up);
        self.setRotation(engine::slerp(self.rotation(), look, dt * rotationDamping));
    } else {
        self.lookAt(t->position(), up);
    }

    // Whatever stands between the target and where the camera wants to be pulls it in,
    // far enough that the camera's own near plane does not cut into it.
    const engine::Vec3 clear = engine::keepCameraClear(world(), t->position(), wanted,
                                                       kCameraRadius, kDefaultLayerMask, t);
    if (clear != wanted) self.setPosition(clear);
}

}  // namespace game
