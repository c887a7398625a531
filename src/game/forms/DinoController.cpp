/*
 * Plays the dino's two attacks. Each starts its animation and queues, by method name, the drop of
 * the attack weight and then the return of the buttons. The bite volumes are not on these timers:
 * separate show and hide methods switch them, and the attacks never call those.
 */
#include "game/forms/DinoController.h"

#include "game/forms/MeleeHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace game {

void DinoController::describe(engine::TypeBuilder<DinoController>& t) {
    MM_FIELDS(t, anim, myAudio, footAudio, attack1, attack2, attackbtn, biteaudiosource, bitesound);
    MM_OPS(t, Attack_1, Attack_2_roar, FR, FL, Attack1, Attack1_False, Attack2, Attack2_False,
           StopLayerWeight, OnBtnInteractible, OffBtnInteractible);
}

void DinoController::Attack_1() {
    melee::startAttack(anim, "attack1");
    invoke("StopLayerWeight", 3.5f);
    // The buttons return 0.1 s after the weight drops at 3.5 s, so they stay off for the whole
    // weighted part of the attack.
    OnBtnInteractible(3.6f);
}

void DinoController::Attack_2_roar() {
    melee::startAttack(anim, "attack2");
    melee::playOnce(biteaudiosource, bitesound);
    invoke("StopLayerWeight", 0.7f);
    // The same order on a shorter scale: weight at 0.7 s, buttons at 0.75 s.
    OnBtnInteractible(0.75f);
}

void DinoController::FR() {
    melee::footstep(myAudio, footAudio, 0);
}

void DinoController::FL() {
    melee::footstep(myAudio, footAudio, 1);
}

void DinoController::Attack1() {
    melee::show(attack1, true);
}

// No timer here hides the volume, so each Attack1 needs a matching call to this.
void DinoController::Attack1_False() {
    melee::show(attack1, false);
}

void DinoController::Attack2() {
    melee::show(attack2, true);
}

void DinoController::Attack2_False() {
    melee::show(attack2, false);
}

void DinoController::StopLayerWeight() {
    melee::setAttackWeight(anim, 0);
}

void DinoController::OnBtnInteractible(float time) {
    melee::setInteractable(attackbtn, false);
    invoke("OffBtnInteractible", time);
}

void DinoController::OffBtnInteractible() {
    melee::setInteractable(attackbtn, true);
}

}  // namespace game
