#pragma once

#include <string>
#include <vector>

#include "game/forms/MiniDragonControlPanel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class DragonFlightModel;

// The dragon's two modes on one body: walking on the third-person controller and flying on
// its flight model, with the cameras, controls and fire buttons of each. Every take-off
// brings in one more enemy car. The dragon also breathes fire and plays its attack
// animations and footsteps.
class DragonFlyController : public engine::Component {
    MM_COMPONENT(DragonFlyController, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DragonFlyController>& t);

    engine::Ref<engine::Animator> dragonanim;
    engine::Ref<engine::Rigidbody> dragonrigidbody;
    engine::Ref<engine::ThirdPersonUserControl> vinput;
    engine::Ref<engine::ThirdPersonCharacter> vcontroller;
    engine::Ref<DragonFlightModel> helicontroller;
    engine::Ref<MiniDragonControlPanel> helicontrolpanel;
    engine::Ref<engine::GameObject> flyButton;
    std::vector<engine::Ref<engine::GameObject>> flycontrol;
    engine::Ref<engine::WeaponLauncher> fire;
    engine::Ref<engine::GameObject> groundfire;
    engine::Ref<engine::GameObject> Flyfire;
    engine::Ref<engine::AudioSource> walksource;
    std::string walksound;
    engine::Ref<engine::AudioSource> dragonsource;
    std::string dragonroar;
    engine::Ref<engine::AudioSource> dragonflysource;
    std::string dragonfly;
    engine::Ref<engine::GameObject> dragonflycam;
    engine::Ref<engine::GameObject> dragonwalkcam;
    engine::Ref<engine::GameObject> trackpad;

    void WalkDragon();
    void FlyingDragon();
    void GroundAttack();
    void GroundAttack_2();
    void UnWeightLayer();
    void pointdownfire();
    void pointup();
    // Animation events.
    void DragonWalk();
    void DragonFly();

    // Whether the fire button is held (a press breathes once, until it is let go).
    bool breathing() const { return breathing_; }

    void onEnable() override;
    void start() override;

  private:
    void setLayerWeight(int layer, float weight);
    bool breathing_ = false;
};

}  // namespace game
