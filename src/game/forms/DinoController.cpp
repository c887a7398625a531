#include "game/forms/DinoController.h"

#include "game/forms/MeleeHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace game {

void DinoController::describe(engine::TypeBuilder<DinoController>& t) {
    t.field("anim", &DinoController::anim)
        .field("myAudio", &DinoController::myAudio)
        .field("footAudio", &DinoController::footAudio)
        .field("attack1", &DinoController::attack1)
        .field("attack2", &DinoController::attack2)
        .field("attackbtn", &DinoController::attackbtn)
        .field("biteaudiosource", &DinoController::biteaudiosource)
        .field("bitesound", &DinoController::bitesound);
    t.op("Attack_1", &DinoController::Attack_1)
        .op("Attack_2_roar", &DinoController::Attack_2_roar)
        .op("FR", &DinoController::FR)
        .op("FL", &DinoController::FL)
        .op("Attack1", &DinoController::Attack1)
        .op("Attack1_False", &DinoController::Attack1_False)
        .op("Attack2", &DinoController::Attack2)
        .op("Attack2_False", &DinoController::Attack2_False)
        .op("StopLayerWeight", &DinoController::StopLayerWeight)
        .op("OnBtnInteractible", &DinoController::OnBtnInteractible)
        .op("OffBtnInteractible", &DinoController::OffBtnInteractible);
}

void DinoController::Attack_1() {
    melee::startAttack(anim, "attack1");
    invoke("StopLayerWeight", 3.5f);
    OnBtnInteractible(3.6f);
}

void DinoController::Attack_2_roar() {
    melee::startAttack(anim, "attack2");
    melee::playOnce(biteaudiosource, bitesound);
    invoke("StopLayerWeight", 0.7f);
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
