/*
 * Routes press and release through one method, so whatever a press switches on, the release
 * switches back. That method drives the camera, gas pedal, wind and car flame in turn, and each is
 * checked on its own, so a missing one does not stop the others.
 */
#include "game/forms/noscontroller.h"

#include "game/forms/MagnitudeCollission.h"
#include "game/session/GameManager.h"
#include "platform/core/Log.h"
#include "platform/packages/CarPedal.h"

namespace game {

void noscontroller::describe(engine::TypeBuilder<noscontroller>& t) {
    MM_FIELDS(t, _carCam, _gas, _windeffect, _mycam, nos);
    MM_OPS(t, mouseDown, mouseUp);
    t.shared("instance", instance);
}

void noscontroller::awake() {
    instance = this;
}

void noscontroller::mouseDown() {
    apply(true);
    engine::log::info("noscontroller", "MouseDown");
}

void noscontroller::mouseUp() {
    apply(false);
    engine::log::info("noscontroller", "MouseUp");
}

void noscontroller::apply(bool on) {
    nos = on;
    // The camera component may be left unset when the camera object is given.
    engine::ChaseCamera* chase = _mycam.get();
    if (!chase && _carCam) chase = _carCam->getComponent<engine::ChaseCamera>();
    if (chase) {
        // Both limits rise by 20 degrees under nitro, from 50 to 70 and from 70 to 90, so the
        // range keeps its width.
        chase->minFieldOfView = on ? kNitroMinFieldOfView : kMinFieldOfView;
        chase->maxFieldOfView = on ? kNitroMaxFieldOfView : kMaxFieldOfView;
    }
    if (engine::GameObject* gas = _gas.get()) {
        if (auto* pedal = gas->getComponent<engine::CarPedal>()) {
            if (on) {
                pedal->holdDown();
            } else {
                pedal->letGo();
            }
        }
    }
    if (engine::GameObject* wind = _windeffect.get()) wind->setActive(on);
    // Nitro pressed while no car is in control has no flame to show.
    GameManager* session = GameManager::instance.get();
    // The active car is looked up on every call, because the player can change while this
    // controller lives on.
    engine::GameObject* player = session ? session->activePlayer.get() : nullptr;
    auto* car = player ? player->getComponent<MagnitudeCollission>() : nullptr;
    if (car && car->nosParticle) car->nosParticle->setActive(on);
}

}  // namespace game
