#include "game/forms/DragonFlightModel.h"

#include "game/forms/DragonFlight.h"
#include "game/forms/DragonFlyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace game {

void DragonFlightModel::describe(engine::TypeBuilder<DragonFlightModel>& t) {
    t.field("HelicopterSound", &DragonFlightModel::HelicopterSound)
        .field("ControlPanel", &DragonFlightModel::ControlPanel)
        .field("HelicopterModel", &DragonFlightModel::HelicopterModel)
        .field("MainRotorController", &DragonFlightModel::MainRotorController)
        .field("SubRotorController", &DragonFlightModel::SubRotorController)
        .field("InfoText", &DragonFlightModel::InfoText)
        .field("TurnForce", &DragonFlightModel::TurnForce)
        .field("ForwardForce", &DragonFlightModel::ForwardForce)
        .field("ForwardTiltForce", &DragonFlightModel::ForwardTiltForce)
        .field("TurnTiltForce", &DragonFlightModel::TurnTiltForce)
        .field("EffectiveHeight", &DragonFlightModel::EffectiveHeight)
        .field("turnTiltForcePercent", &DragonFlightModel::turnTiltForcePercent)
        .field("turnForcePercent", &DragonFlightModel::turnForcePercent)
        .field("_engineForce", &DragonFlightModel::_engineForce)
        .field("upForceMul", &DragonFlightModel::upForceMul)
        .field("Up", &DragonFlightModel::Up)
        .field("Down", &DragonFlightModel::Down)
        .field("IsOnGround", &DragonFlightModel::IsOnGround)
        .field("hMove", &DragonFlightModel::hMove)
        .field("hTilt", &DragonFlightModel::hTilt)
        .field("hTurn", &DragonFlightModel::hTurn)
        .field("dragonfly", &DragonFlightModel::dragonfly);
    t.property<float>(
        "EngineForce", [](const DragonFlightModel& c) { return c.EngineForce(); },
        [](DragonFlightModel& c, float v) { c.setEngineForce(v); });
    // The height the lift fades with, for the console and scripts.
    t.readOnly<float>("height",
                      [](const DragonFlightModel& c) { return c.transform().position().y; });
    t.op("DragonUp", &DragonFlightModel::DragonUp)
        .op("DragonDown", &DragonFlightModel::DragonDown)
        .op("Adjustheight", &DragonFlightModel::Adjustheight)
        .op("OnKeyPressed", &DragonFlightModel::OnKeyPressed);
}

void DragonFlightModel::setEngineForce(float value) {
    _engineForce = value;
    dragonflight::showEngineForce(value, MainRotorController.get(), SubRotorController.get(),
                                  HelicopterSound.get(), InfoText.get());
}

void DragonFlightModel::start() {
    if (MiniDragonControlPanel* panel = ControlPanel.get()) {
        engine::Ref<DragonFlightModel> self(this);
        keyListener_ = panel->KeyPressed.addListener([self](std::vector<PressedKeyCode> keys) {
            if (DragonFlightModel* c = self.get()) c->OnKeyPressed(std::move(keys));
        });
    }
}

void DragonFlightModel::onDestroy() {
    if (MiniDragonControlPanel* panel = ControlPanel.get(); panel && keyListener_ != 0) {
        panel->KeyPressed.removeListener(keyListener_);
    }
}

void DragonFlightModel::fixedUpdate() {
    engine::Rigidbody* body = HelicopterModel.get();
    if (!body) return;
    const engine::Input& input = world().input();
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    dragonflight::lift(*body, transform().position().y, _engineForce, upForceMul, EffectiveHeight,
                       Up, Down);
    // Full forward stick turns at (turnTiltForcePercent − 1) of the standing rate.
    const float target =
        TurnForce * engine::mathf::lerp(h, h * (turnTiltForcePercent - engine::mathf::abs(v)),
                                        engine::mathf::max(0, v));
    hTurn = dragonflight::yaw(*body, hTurn, target, TurnForce);
    dragonflight::thrust(*body, v, ForwardForce);
    dragonflight::bank(transform(), hTilt, h, TurnTiltForce, world().time().deltaTime());
}

void DragonFlightModel::OnKeyPressed(std::vector<PressedKeyCode> obj) {
    dragonflight::keys(obj, _engineForce, hMove, IsOnGround, turnForcePercent,
                       HelicopterModel.get(), world().time().fixedDeltaTime());
}

void DragonFlightModel::onCollisionEnter(const engine::Collision& collision) {
    const bool barrel = collision.gameObject && collision.gameObject->compareTag("Barrel");
    if (!barrel) {
        if (DragonFlyController* dragon = dragonfly.get()) dragon->WalkDragon();
    }
    IsOnGround = false;
}

void DragonFlightModel::onCollisionExit(const engine::Collision&) {
    IsOnGround = false;
}

}  // namespace game
