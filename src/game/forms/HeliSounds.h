#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// The helicopter's engine sound: louder and higher the harder the engine runs. Sits on a
// child of the helicopter, next to the audio source it drives.
class HeliSounds : public engine::Component {
    MM_COMPONENT(HeliSounds, engine::Component)

  public:
    static void describe(engine::TypeBuilder<HeliSounds>& t);

    float _heliEngineForceValue = 0;
    engine::Ref<engine::GameObject> _heli;

    void awake() override;
    void update() override;
};

}  // namespace game
