/*
 * Tilts the button to one end of its swing, then starts an endless linear tween to the other.
 */
#include "game/menus/ButtonEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/Tweener.h"

namespace game {

void ButtonEffect::start() {
    engine::Transform& t = transform();
    t.rotate(engine::Vec3{0, 0, kAngle});
    const engine::Vec3 euler = t.localEulerAngles();
    // From +5 to -5 is 10 degrees, about 0.22 s at 45 per second.
    engine::Tweener::of(world())
        .rotateTo(gameObject(), {euler.x, euler.y, -kAngle}, kDegreesPerSecond)
        .speedBased()
        .ease(engine::Ease::Linear)
        .loop(engine::LoopType::PingPong);
}

}  // namespace game
