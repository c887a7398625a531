#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// Wing-beat and roar sounds from animation events, on the audio source of its own object.
class DragonSound : public engine::Component {
    MM_COMPONENT(DragonSound, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DragonSound>& t);

    std::string dragonfly;
    std::string dragonroar;

    void DragonFly();
    void DragonRoar();
    // The shared roar event of the lion-like clips; the dragon keeps quiet on it.
    void LionRoar() {}

  private:
    void play(const std::string& clip);
};

}  // namespace game
