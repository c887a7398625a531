/*
 * Holds the state both flight models fly with and passes it to the force functions in
 * dragonflight. A derived model calls listenToKeys once and then fly every physics step; the
 * control panel's key reports arrive through OnKeyPressed and change the same engine force and
 * drift. hTurn and hTilt carry the smoothing from one step to the next, so they have to outlive
 * each call.
 */
#include "game/forms/DragonFlightBase.h"

#include "game/forms/DragonFlight.h"
#include "platform/core/World.h"

namespace game {

void DragonFlightBase::describe(engine::TypeBuilder<DragonFlightBase>& t) {
    MM_FIELDS(t, HelicopterSound, ControlPanel, HelicopterModel, MainRotorController,
              SubRotorController, InfoText, TurnForce, ForwardForce, ForwardTiltForce,
              TurnTiltForce, EffectiveHeight, turnTiltForcePercent, turnForcePercent, _engineForce,
              upForceMul, Up, Down, IsOnGround, hMove, hTilt, hTurn);
    t.property<float>(
        "EngineForce", [](const DragonFlightBase& c) { return c.EngineForce(); },
        [](DragonFlightBase& c, float v) { c.setEngineForce(v); });
    // The height the lift fades with, for the console and scripts.
    t.readOnly<float>("height",
                      [](const DragonFlightBase& c) { return c.transform().position().y; });
    MM_OPS(t, Adjustheight, OnKeyPressed);
}

// Rotors, sound and text follow only a change made here. Adjustheight and the key handling write
// _engineForce directly and leave the readouts as they were.
void DragonFlightBase::setEngineForce(float value) {
    _engineForce = value;
    dragonflight::showEngineForce(value, MainRotorController.get(), SubRotorController.get(),
                                  HelicopterSound.get(), InfoText.get());
}

void DragonFlightBase::listenToKeys() {
    // A keyListener_ of 0 means not listening, so a second call adds nothing.
    if (MiniDragonControlPanel* panel = ControlPanel.get(); panel && keyListener_ == 0) {
        // The listener holds a Ref and tests it on each report instead of relying on a bare this.
        engine::Ref<DragonFlightBase> self(this);
        keyListener_ = panel->KeyPressed.addListener([self](std::vector<PressedKeyCode> keys) {
            if (DragonFlightBase* c = self.get()) c->OnKeyPressed(std::move(keys));
        });
    }
}

void DragonFlightBase::onDestroy() {
    // The id belongs to the panel that issued it, so ControlPanel must still name that panel here.
    if (MiniDragonControlPanel* panel = ControlPanel.get(); panel && keyListener_ != 0) {
        panel->KeyPressed.removeListener(keyListener_);
    }
}

void DragonFlightBase::OnKeyPressed(std::vector<PressedKeyCode> obj) {
    dragonflight::keys(obj, _engineForce, hMove, IsOnGround, turnForcePercent,
                       HelicopterModel.get(), world().time().fixedDeltaTime());
}

void DragonFlightBase::fly(float horizontal, float vertical, float targetYaw) {
    engine::Rigidbody* body = HelicopterModel.get();
    // Without a body the whole step is skipped, the banking of the transform included.
    if (!body) return;
    dragonflight::lift(*body, transform().position().y, _engineForce, upForceMul, EffectiveHeight,
                       Up, Down);
    hTurn = dragonflight::yaw(*body, hTurn, targetYaw, TurnForce);
    dragonflight::thrust(*body, vertical, ForwardForce);
    dragonflight::bank(transform(), hTilt, horizontal, TurnTiltForce, world().time().deltaTime());
}

void DragonFlightBase::onCollisionExit(const engine::Collision&) {
    IsOnGround = false;
}

}  // namespace game
