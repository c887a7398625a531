#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/ui/Text.h"

namespace engine {

// Spins a flying model's rotor about a local axis, in scaled time, and optionally shows
// its speed on a text.
class RotorSpinner : public Component {
    MM_COMPONENT(RotorSpinner, Component)

  public:
    static void describe(TypeBuilder<RotorSpinner>& t);

    float speed = 0.0f;  // degrees per second
    Vec3 axis = Vec3::up();
    Ref<Text> infoText;

    void setSpeed(float newSpeed);

    void start() override;
    void update() override;

  private:
    void showSpeed();
};

}  // namespace engine
