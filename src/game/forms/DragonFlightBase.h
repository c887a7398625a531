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

// What the dragons' two flight models share: their fields (named after the helicopter
// model the flight began as), the engine force and its readouts, the height slider and
// the speed keys of the control panel.
class DragonFlightBase : public engine::Component {
    MM_COMPONENT(DragonFlightBase, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DragonFlightBase>& t);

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
    void Adjustheight(float value) { _engineForce = value; }
    void OnKeyPressed(std::vector<PressedKeyCode> obj);

    void onDestroy() override;
    void onCollisionExit(const engine::Collision& collision) override;

  protected:
    // Starts taking the control panel's key reports.
    void listenToKeys();
    // Lift, thrust and bank of one step, with the yaw the model works out.
    void fly(float horizontal, float vertical, float targetYaw);

  private:
    int keyListener_ = 0;
};

}  // namespace game
