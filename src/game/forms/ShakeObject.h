#pragma once

#include "platform/core/Component.h"

namespace game {

// Jitters its object across world x and y while the shake timer lasts.
class ShakeObject : public engine::Component {
    MM_COMPONENT(ShakeObject, engine::Component)

  public:
    static void describe(engine::TypeBuilder<ShakeObject>& t);

    float shakeTimer = 0;
    float shakeAmount = 0;

    void update() override;
    void ShakeCamera(float shakePower, float shakeDuration);
};

}  // namespace game
