#include "game/forms/CameraSmoothFollow.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {
constexpr int kDefaultLayerMask = 1;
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

    const engine::Vec3 toTarget = t->position() - self.position();
    if (smoothRotation) {
        const engine::Quat look = engine::Quat::lookRotation(toTarget, t->up());
        self.setRotation(engine::slerp(self.rotation(), look, dt * rotationDamping));
    } else {
        self.lookAt(t->position(), t->up());
    }

    engine::RaycastHit hit;
    if (engine::Physics::linecast(world(), t->position(), wanted, hit, kDefaultLayerMask)) {
        self.setPosition(hit.point);
    }
}

}  // namespace game
