#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/ChaseCamera.h"

namespace game {

// The nitro button of the cars: while it is held the gas pedal stays down, the car camera's
// view widens and the wind and the active car's exhaust flame show.
class noscontroller : public engine::Component {
    MM_COMPONENT(noscontroller, engine::Component)

  public:
    static void describe(engine::TypeBuilder<noscontroller>& t);

    static constexpr float kNitroMinFieldOfView = 70;
    static constexpr float kNitroMaxFieldOfView = 90;
    static constexpr float kMinFieldOfView = 50;
    static constexpr float kMaxFieldOfView = 70;

    // The last nitro controller created.
    static inline engine::Ref<noscontroller> instance;

    engine::Ref<engine::GameObject> _carCam;
    engine::Ref<engine::GameObject> _gas;
    engine::Ref<engine::GameObject> _windeffect;
    engine::Ref<engine::ChaseCamera> _mycam;
    bool nos = false;

    void awake() override;
    // Press and release of the nitro button.
    void mouseDown();
    void mouseUp();

  private:
    void apply(bool on);
};

}  // namespace game
