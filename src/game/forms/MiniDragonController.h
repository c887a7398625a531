#pragma once

#include <vector>

#include "game/forms/MiniDragonControlPanel.h"
#include "game/forms/PressedKeyCode.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/packages/RotorSpinner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game {

// The mini dragons' flight: hold-to-climb and hold-to-descend (or a height slider) lift
// the body, the stick yaws it and pushes it forwards or back, and the dragon banks with
// the stick. Each time the form comes in, one more enemy car follows 2 s later.
class MiniDragonController : public engine::Component {
    MM_COMPONENT(MiniDragonController, engine::Component)

  public:
    static void describe(engine::TypeBuilder<MiniDragonController>& t);

    engine::Ref<engine::AudioSource> HelicopterSound;
    engine::Ref<MiniDragonControlPanel> ControlPanel;
    engine::Ref<engine::Rigidbody> HelicopterModel;
    engine::Ref<engine::RotorSpinner> MainRotorController;
    engine::Ref<engine::RotorSpinner> SubRotorController;
    // The flying model's height readout, when the canvas has one.
    engine::Ref<engine::Text> InfoText;
    float TurnForce = 3;
    float ForwardForce = 10;
    float ForwardTiltForce = 20;
    float TurnTiltForce = 30;
    float EffectiveHeight = 100;
    float turnTiltForcePercent = 1.5f;
    float turnForcePercent = 1.3f;
    float _engineForce = 0;
    float upForceMul = 50;
    bool Up = false;
    bool Down = false;
    bool IsOnGround = true;
    engine::Vec2 hMove;
    engine::Vec2 hTilt;
    float hTurn = 0;

    float EngineForce() const { return _engineForce; }
    void setEngineForce(float value);

    void UpHeli(bool control) { Up = control; }
    void DownHeli(bool control) { Down = control; }
    void Adjustheight(float value) { _engineForce = value; }
    void LateEnemySpawn();
    void OnKeyPressed(std::vector<PressedKeyCode> obj);

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

  private:
    int keyListener_ = 0;
};

}  // namespace game
