#include "game/forms/MiniDragonController.h"

#include "game/forms/DragonFlight.h"
#include "game/session/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr const char* kTag = "MiniDragonController";
constexpr float kEnableEngineForce = 15;
constexpr float kStartEngineForce = 20;
constexpr float kEnemyCarDelay = 2;
// The stick's horizontal axis is scaled up before the yaw gain.
constexpr float kStickYawGain = 7;
}  // namespace

void MiniDragonController::describe(engine::TypeBuilder<MiniDragonController>& t) {
    t.field("HelicopterSound", &MiniDragonController::HelicopterSound)
        .field("ControlPanel", &MiniDragonController::ControlPanel)
        .field("HelicopterModel", &MiniDragonController::HelicopterModel)
        .field("MainRotorController", &MiniDragonController::MainRotorController)
        .field("SubRotorController", &MiniDragonController::SubRotorController)
        .field("InfoText", &MiniDragonController::InfoText)
        .field("TurnForce", &MiniDragonController::TurnForce)
        .field("ForwardForce", &MiniDragonController::ForwardForce)
        .field("ForwardTiltForce", &MiniDragonController::ForwardTiltForce)
        .field("TurnTiltForce", &MiniDragonController::TurnTiltForce)
        .field("EffectiveHeight", &MiniDragonController::EffectiveHeight)
        .field("turnTiltForcePercent", &MiniDragonController::turnTiltForcePercent)
        .field("turnForcePercent", &MiniDragonController::turnForcePercent)
        .field("_engineForce", &MiniDragonController::_engineForce)
        .field("upForceMul", &MiniDragonController::upForceMul)
        .field("Up", &MiniDragonController::Up)
        .field("Down", &MiniDragonController::Down)
        .field("IsOnGround", &MiniDragonController::IsOnGround)
        .field("hMove", &MiniDragonController::hMove)
        .field("hTilt", &MiniDragonController::hTilt)
        .field("hTurn", &MiniDragonController::hTurn);
    t.property<float>(
        "EngineForce", [](const MiniDragonController& c) { return c.EngineForce(); },
        [](MiniDragonController& c, float v) { c.setEngineForce(v); });
    // The height the lift fades with, for the console and scripts.
    t.readOnly<float>("height",
                      [](const MiniDragonController& c) { return c.transform().position().y; });
    t.op("UpHeli", &MiniDragonController::UpHeli)
        .op("DownHeli", &MiniDragonController::DownHeli)
        .op("Adjustheight", &MiniDragonController::Adjustheight)
        .op("LateEnemySpawn", &MiniDragonController::LateEnemySpawn)
        .op("OnKeyPressed", &MiniDragonController::OnKeyPressed);
}

void MiniDragonController::setEngineForce(float value) {
    _engineForce = value;
    dragonflight::showEngineForce(value, MainRotorController.get(), SubRotorController.get(),
                                  HelicopterSound.get(), InfoText.get());
}

void MiniDragonController::onEnable() {
    Up = false;
    Down = false;
    _engineForce = kEnableEngineForce;
    invoke("LateEnemySpawn", kEnemyCarDelay);
}

void MiniDragonController::start() {
    if (MiniDragonControlPanel* panel = ControlPanel.get()) {
        engine::Ref<MiniDragonController> self(this);
        keyListener_ = panel->KeyPressed.addListener([self](std::vector<PressedKeyCode> keys) {
            if (MiniDragonController* c = self.get()) c->OnKeyPressed(std::move(keys));
        });
    }
    _engineForce = kStartEngineForce;
}

void MiniDragonController::onDestroy() {
    if (MiniDragonControlPanel* panel = ControlPanel.get(); panel && keyListener_ != 0) {
        panel->KeyPressed.removeListener(keyListener_);
    }
}

void MiniDragonController::LateEnemySpawn() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->SpawnEnemyCarAi();
    } else {
        engine::log::warn(kTag, "no GameManager to bring in the enemy car");
    }
}

void MiniDragonController::update() {
    engine::Rigidbody* body = HelicopterModel.get();
    if (!body) return;
    const engine::Input& input = world().input();
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    dragonflight::lift(*body, transform().position().y, _engineForce, upForceMul, EffectiveHeight,
                       Up, Down);
    hTurn = dragonflight::yaw(*body, hTurn, TurnForce * (h * kStickYawGain), TurnForce);
    dragonflight::thrust(*body, v, ForwardForce);
    dragonflight::bank(transform(), hTilt, h, TurnTiltForce, world().time().deltaTime());
}

void MiniDragonController::OnKeyPressed(std::vector<PressedKeyCode> obj) {
    dragonflight::keys(obj, _engineForce, hMove, IsOnGround, turnForcePercent,
                       HelicopterModel.get(), world().time().fixedDeltaTime());
}

void MiniDragonController::onCollisionEnter(const engine::Collision&) {
    IsOnGround = false;
}

void MiniDragonController::onCollisionExit(const engine::Collision&) {
    IsOnGround = false;
}

}  // namespace game
