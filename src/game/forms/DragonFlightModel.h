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

class DragonFlyController;

// The dragon's flight: the mini dragon's force model run every physics step, with a yaw
// that weakens at full forward stick. Touching anything but a barrel lands the dragon.
// The engine force keeps its scene value until the height slider or the speed keys move it.
class DragonFlightModel : public engine::Component {
    MM_COMPONENT(DragonFlightModel, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DragonFlightModel>& t);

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
    engine::Ref<DragonFlyController> dragonfly;

    float EngineForce() const { return _engineForce; }
    void setEngineForce(float value);

    void DragonUp(bool control) { Up = control; }
    void DragonDown(bool control) { Down = control; }
    void Adjustheight(float value) { _engineForce = value; }
    void OnKeyPressed(std::vector<PressedKeyCode> obj);

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

  private:
    int keyListener_ = 0;
};

}  // namespace game
