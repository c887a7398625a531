#pragma once

#include <vector>

#include "game/forms/SineMovement.h"
#include "platform/core/Component.h"

namespace game {

// Animates its object's position, rotation and scale with a list of sine waves, around the
// pose it had before its first frame.
class SmoothSineMovement : public engine::Component {
    MM_COMPONENT(SmoothSineMovement, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SmoothSineMovement>& t);

    std::vector<SineMovement> movements;
    bool dirty = false;
    float bias = 0;
    float posX = 0;
    float posY = 0;
    float posZ = 0;
    float rotX = 0;
    float rotY = 0;
    float rotZ = 0;
    float scaleX = 1;
    float scaleY = 1;
    float scaleZ = 1;

    void start() override;
    void update() override;
    float sinSpeed(float t, float amplitude, float frequency, float x);

  private:
    void apply(const SineMovement& m, float value);
};

}  // namespace game
