/*
 * Attack calls lock the power buttons, trigger the animation on the attack layer and queue timed
 * calls that undo both. The stomp is split: StompAnim starts it, and StompDamage, called
 * separately, deals the damage and queues the clean-up. Hit volumes and effects are switched by
 * their own calls.
 */
#include "game/forms/PlayerEffectControl.h"

#include "game/forms/MeleeHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace game {

namespace {
// The spin kick asks for more than full weight; the layer takes it as full.
constexpr float kSpinWeight = 1.5f;
constexpr float kStompAudioDelay = 0.5f;
}  // namespace

void PlayerEffectControl::describe(engine::TypeBuilder<PlayerEffectControl>& t) {
    MM_FIELDS(t, anim, stomp_effect, TornadoEffect, hurricanekickCollider, stompNewAudio, spin,
              Attack_tornado, powersbtn);
    MM_OPS(t, StompAnim, SpinAnim, Attack_Tornado, Attack1, HurriKickCollider, HurriOffKickCollider,
           PlayNewStompAudio, StompAudio, StompDamage, StompFalse, SetLayerWeight,
           DisableRaycastTarget, EnableRaycastTarget);
}

void PlayerEffectControl::StompAnim() {
    DisableRaycastTarget(2);
    // No layer reset is queued here; StompDamage queues it, so the layer keeps its weight until
    // one second after that call.
    melee::startAttack(anim, "stomp");
}

void PlayerEffectControl::SpinAnim() {
    DisableRaycastTarget(2);
    melee::startAttack(anim, "hurricane", kSpinWeight);
    melee::play(spin);
    // The layer drops at 1.5 s, half a second before the buttons unlock at 2 s.
    invoke("SetLayerWeight", 1.5f);
}

void PlayerEffectControl::Attack_Tornado() {
    melee::startAttack(anim, "frontattack");
    melee::play(Attack_tornado);
    DisableRaycastTarget(3);
    // Here the buttons return first, at 3 s, and the layer drops 0.1 s later.
    invoke("SetLayerWeight", 3.1f);
}

void PlayerEffectControl::Attack1() {
    melee::show(TornadoEffect, true);
}

void PlayerEffectControl::HurriKickCollider() {
    melee::show(hurricanekickCollider, true);
}

void PlayerEffectControl::HurriOffKickCollider() {
    // Must follow HurriKickCollider, or the kick's hit volume stays active.
    melee::show(hurricanekickCollider, false);
}

void PlayerEffectControl::PlayNewStompAudio() {
    invoke("StompAudio", kStompAudioDelay);
}

void PlayerEffectControl::StompAudio() {
    melee::play(stompNewAudio);
}

void PlayerEffectControl::StompDamage() {
    melee::areaStomp(world(), transform().position(), kStompRadius);
    melee::show(stomp_effect, true);
    invoke("StompFalse", 1.5f);
    // The layer fades out of use at 1 s, before the effect is hidden at 1.5 s.
    invoke("SetLayerWeight", 1);
}

void PlayerEffectControl::StompFalse() {
    melee::show(stomp_effect, false);
}

void PlayerEffectControl::SetLayerWeight() {
    melee::setAttackWeight(anim, 0);
}

void PlayerEffectControl::setPowersInteractable(bool interactable) {
    for (const ObjectRef& holder : powersbtn) {
        engine::GameObject* o = holder.get();
        // An empty slot is passed over so that the remaining buttons are still switched.
        if (!o) continue;
        if (auto* button = o->getComponent<engine::Button>()) button->interactable = interactable;
    }
}

void PlayerEffectControl::DisableRaycastTarget(float time) {
    setPowersInteractable(false);
    // The unlock is queued with the lock, so callers need not release the buttons themselves.
    invoke("EnableRaycastTarget", time);
}

void PlayerEffectControl::EnableRaycastTarget() {
    setPowersInteractable(true);
}

}  // namespace game
