#include "game/menus/jellyeffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/Tweener.h"

namespace game {
namespace {

// Scale tweens leave z as it is.
engine::Tween& scaleTween(engine::GameObject& object, engine::Vec2 xy, float seconds) {
    const engine::Vec3 to{xy.x, xy.y, object.transform().localScale().z};
    return engine::Tweener::of(object.world())
        .scaleTo(object, to, seconds)
        .ease(engine::Ease::OutElastic)
        .loop(engine::LoopType::PingPong);
}

}  // namespace

void jellyeffect::describe(engine::TypeBuilder<jellyeffect>& t) {
    MM_FIELDS(t, delayTime);
    MM_OPS(t, scaleeffect);
}

const jellyeffect::Pulse& jellyeffect::pulse() const {
    static constexpr Pulse kPulse{{0.9f, 1.0f}, 0.3f, {1.0f, 0.9f}, 0.8f};
    return kPulse;
}

// Tween A loops for ever, so its completion call never comes: the delayed call is what
// starts tween B.
void jellyeffect::start() {
    invoke("scaleeffect", delayTime);
    scaleTween(gameObject(), pulse().squash, pulse().squashSeconds)
        .onComplete(*this, "scaleeffect");
}

void jellyeffect::scaleeffect() {
    scaleTween(gameObject(), pulse().stretch, pulse().stretchSeconds);
}

}  // namespace game
