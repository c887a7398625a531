#pragma once

#include "platform/core/Component.h"

namespace game {

// A random timer: waits a random 0..1 s twice, then starts over, for as long as its object
// is shown. It changes nothing visible by itself; `time` holds the current wait.
class BlinkEffect : public engine::Component {
    MM_COMPONENT(BlinkEffect, engine::Component)

  public:
    static void describe(engine::TypeBuilder<BlinkEffect>& t);

    float time = 0;

    void start() override { startRoutine("blinkEffect"); }
    engine::Routine blinkEffect();
};

}  // namespace game
