/*
 * Runs the bull's attack as a timed sequence. Attack_1 starts the animation and sound at once,
 * then queues calls that open and close the hit volume, drop the attack weight and give the
 * buttons back. The queued steps are named by strings, so renaming a method means changing its
 * string too.
 */
#include "game/forms/BullController.h"

#include "game/forms/MeleeHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace game {

void BullController::describe(engine::TypeBuilder<BullController>& t) {
    MM_FIELDS(t, anim, myAudio, footAudio, punchcollider, attackeffect, attackbtn, punchattack,
              punchattacksound, joystick);
    MM_OPS(t, Attack_1, FR, FL, AttackTrue, AttackFalse, StopLayerWeight, OnBtnInteractible,
           OffBtnInteractible);
}

void BullController::Attack_1() {
    melee::startAttack(anim, "attack1");
    melee::playOnce(punchattack, punchattacksound);
    invoke("AttackTrue", 1.5f);
    invoke("AttackFalse", 2.2f);
    invoke("StopLayerWeight", 2.2f);
    // Turns the buttons off now and back on at 2.3 s, 0.1 s after the last of the steps above is
    // due.
    OnBtnInteractible(2.3f);
}

void BullController::FR() {
    melee::footstep(myAudio, footAudio, 0);
}

void BullController::FL() {
    melee::footstep(myAudio, footAudio, 1);
}

void BullController::AttackTrue() {
    melee::show(attackeffect, true);
    melee::show(punchcollider, true);
}

void BullController::AttackFalse() {
    // The dust effect is left to run out on its own.
    melee::show(punchcollider, false);
}

void BullController::StopLayerWeight() {
    melee::setAttackWeight(anim, 0);
}

void BullController::OnBtnInteractible(float time) {
    melee::setInteractable(attackbtn, false);
    invoke("OffBtnInteractible", time);
}

void BullController::OffBtnInteractible() {
    melee::setInteractable(attackbtn, true);
    // The joystick is shown along with the buttons, whether or not it was hidden before.
    melee::show(joystick, true);
}

}  // namespace game
