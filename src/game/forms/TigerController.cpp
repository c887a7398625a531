/*
 * Runs each creature attack as a small timeline: an entry method starts the animation and sound at
 * once, then queues delayed calls that end the effects, drop the attack layer's weight and unlock
 * the buttons. The delayed methods are named by string, so renaming one means changing its invoke
 * calls too. The creatures share the effect objects and buttons, so a change to one helper reaches
 * several attacks.
 */
#include "game/forms/TigerController.h"

#include "game/forms/MeleeHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace game {

void TigerController::describe(engine::TypeBuilder<TigerController>& t) {
    MM_FIELDS(t, anim, myAudio, footAudio, punchcollider, roareffect, attackeffect, particleffect,
              attackbtn, punchattack, roaraudiosource, punchattacksound, roarsound, joystick);
    MM_OPS(t, Attack_1, Attack_2_roar, ElephantAttack_1, ElephantAttack_2, DragonRoar, FR, FL,
           RoarSound, AttackTrue, AttackFalse, falseparticle, roarfalse, StopLayerWeight,
           StompDamage, StompFalse, OnBtnInteractible, OffBtnInteractible);
}

void TigerController::Attack_1() {
    melee::startAttack(anim, "attack1");
    melee::show(punchcollider, true);
    melee::show(particleffect, true);
    melee::playOnce(punchattack, punchattacksound);
    // The hit volume is on from the start, the attack effect joins at 1 s, and both go off at 2.2
    // s, just before the buttons return at 2.3 s.
    invoke("AttackTrue", 1);
    invoke("AttackFalse", 2.2f);
    invoke("StopLayerWeight", 2.2f);
    OnBtnInteractible(2.3f);
}

void TigerController::Attack_2_roar() {
    melee::startAttack(anim, "attack2");
    melee::show(particleffect, true);
    invoke("StopLayerWeight", 2.5f);
    invoke("falseparticle", 2.5f);
    OnBtnInteractible(3);
}

void TigerController::ElephantAttack_1() {
    melee::startAttack(anim, "attack1");
    // Stays on until AttackFalse; the elephant's clip switches it off.
    melee::show(punchcollider, true);
    melee::playOnce(punchattack, punchattacksound);
    invoke("StopLayerWeight", 1.5f);
    OnBtnInteractible(1.8f);
}

void TigerController::ElephantAttack_2() {
    melee::startAttack(anim, "attack2");
    melee::playOnce(punchattack, roarsound);
    invoke("StopLayerWeight", 1.5f);
    // Damage waits 1.2 s into the clip; StompDamage then keeps the particles on for another 1.5 s,
    // until 2.7 s after the press.
    invoke("StompDamage", 1.2f);
    OnBtnInteractible(1.8f);
}

// Unlike the attacks, the roar neither touches the attack layer nor locks the buttons.
void TigerController::DragonRoar() {
    melee::playOnce(roaraudiosource, roarsound);
    melee::show(roareffect, true);
    invoke("roarfalse", 1.5f);
}

void TigerController::FR() {
    melee::footstep(myAudio, footAudio, 0);
}

void TigerController::FL() {
    melee::footstep(myAudio, footAudio, 1);
}

void TigerController::RoarSound() {
    melee::playOnce(roaraudiosource, roarsound);
}

void TigerController::AttackTrue() {
    melee::show(attackeffect, true);
}

void TigerController::AttackFalse() {
    melee::show(punchcollider, false);
    melee::show(attackeffect, false);
    melee::show(particleffect, false);
}

void TigerController::falseparticle() {
    melee::show(particleffect, false);
}

void TigerController::roarfalse() {
    melee::show(roareffect, false);
}

void TigerController::StopLayerWeight() {
    melee::setAttackWeight(anim, 0);
}

void TigerController::StompDamage() {
    // The position is read when the delayed call runs, so the stomp is centred where the creature
    // stands then, not where the attack began.
    melee::areaStomp(world(), transform().position(), kStompRadius);
    melee::show(particleffect, true);
    invoke("StompFalse", 1.5f);
}

void TigerController::StompFalse() {
    melee::show(particleffect, false);
}

// Locks the attack buttons now and queues the unlock after the given number of seconds.
void TigerController::OnBtnInteractible(float time) {
    melee::setInteractable(attackbtn, false);
    invoke("OffBtnInteractible", time);
}

// Ends the lock begun by OnBtnInteractible, and makes sure the joystick is showing.
void TigerController::OffBtnInteractible() {
    melee::setInteractable(attackbtn, true);
    melee::show(joystick, true);
}

}  // namespace game
