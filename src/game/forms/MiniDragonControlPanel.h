#pragma once

#include <vector>

#include "game/forms/PressedKeyCode.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/ui/Signal.h"

namespace game {

// Samples a flyer's keyboard keys every physics step and reports the movement keys held,
// in key order, to whoever listens (the flight model). One key brings the music back.
class MiniDragonControlPanel : public engine::Component {
    MM_COMPONENT(MiniDragonControlPanel, engine::Component)

  public:
    static void describe(engine::TypeBuilder<MiniDragonControlPanel>& t);

    engine::Ref<engine::AudioSource> MusicSound;
    engine::KeyCode SpeedUp = engine::KeyCode::Space;
    engine::KeyCode SpeedDown = engine::KeyCode::C;
    engine::KeyCode Forward = engine::KeyCode::W;
    engine::KeyCode Back = engine::KeyCode::S;
    engine::KeyCode Left = engine::KeyCode::A;
    engine::KeyCode Right = engine::KeyCode::D;
    engine::KeyCode TurnLeft = engine::KeyCode::Q;
    engine::KeyCode TurnRight = engine::KeyCode::E;
    engine::KeyCode MusicOffOn = engine::KeyCode::M;
    std::vector<engine::KeyCode> keyCodes;

    // Raised every physics step, also when no key is held.
    engine::Signal<std::vector<PressedKeyCode>> KeyPressed;

    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
