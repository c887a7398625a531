#pragma once

#include "platform/core/Component.h"

namespace game {

// Turns the sky slowly as time passes.
class WeatherFeels : public engine::Component {
    MM_COMPONENT(WeatherFeels, engine::Component)

  public:
    static void describe(engine::TypeBuilder<WeatherFeels>& t);

    float SkyMoveSpeedMultiplier = 0;  // degrees per second

    void update() override;
};

}  // namespace game
