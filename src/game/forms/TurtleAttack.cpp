/*
 * Raises the attack layer and fires its trigger, then lowers the layer again with a delayed call.
 * The flame and footstep methods work apart from that timer, and each does nothing when its
 * reference is unset.
 */
#include "game/forms/TurtleAttack.h"

namespace game {

namespace {
constexpr int kAttackLayer = 2;
constexpr float kAttackTime = 3;
}  // namespace

void TurtleAttack::describe(engine::TypeBuilder<TurtleAttack>& t) {
    MM_FIELDS(t, turtlenanim, turtlefire, turtlesource, turtlewalksource, turtlewalk, turtleroar);
    MM_OPS(t, GroundAttack, UnWeightLayer, TurtleFire, TurtleFireDown, TurtleWalk);
}

void TurtleAttack::GroundAttack() {
    if (engine::Animator* anim = turtlenanim.get()) {
        // The weight goes up before the trigger, since a layer at weight 0 adds nothing to the
        // pose.
        anim->setLayerWeight(kAttackLayer, 1);
        anim->setTrigger("fire");
    }
    invoke("UnWeightLayer", kAttackTime);
}

void TurtleAttack::UnWeightLayer() {
    if (engine::Animator* anim = turtlenanim.get()) anim->setLayerWeight(kAttackLayer, 0);
}

void TurtleAttack::TurtleFire() {
    if (engine::GameObject* fire = turtlefire.get()) fire->setActive(true);
}

void TurtleAttack::TurtleFireDown() {
    if (engine::GameObject* fire = turtlefire.get()) fire->setActive(false);
}

void TurtleAttack::TurtleWalk() {
    if (engine::AudioSource* source = turtlewalksource.get()) source->playOneShot(turtlewalk);
}

}  // namespace game
