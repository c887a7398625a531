#pragma once

#include "platform/core/Component.h"

namespace game {

// Rocks a button between +5 and -5 degrees about its z axis for as long as it exists.
class ButtonEffect : public engine::Component {
    MM_COMPONENT(ButtonEffect, engine::Component)

  public:
    static constexpr float kAngle = 5.0f;
    static constexpr float kDegreesPerSecond = 45.0f;

    void start() override;
};

}  // namespace game
