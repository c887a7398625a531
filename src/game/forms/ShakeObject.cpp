#include "game/forms/ShakeObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

void ShakeObject::describe(engine::TypeBuilder<ShakeObject>& t) {
    MM_FIELDS(t, shakeTimer, shakeAmount);
    MM_OPS(t, ShakeCamera);
}

void ShakeObject::update() {
    if (shakeTimer < 0) return;
    const engine::Vec2 offset = world().random().insideUnitCircle() * shakeAmount;
    engine::Transform& self = transform();
    engine::Vec3 p = self.position();
    // The offsets add up frame after frame: the object is not returned to where it started.
    p.x += offset.x;
    p.y += offset.y;
    self.setPosition(p);
    shakeTimer -= world().time().deltaTime();
}

void ShakeObject::ShakeCamera(float shakePower, float shakeDuration) {
    shakeAmount = shakePower;
    shakeTimer = shakeDuration;
}

}  // namespace game
