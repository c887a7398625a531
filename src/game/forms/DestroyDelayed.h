#pragma once

#include "platform/core/Component.h"

namespace game {

// Destroys its object a set time after each time it is enabled.
class DestroyDelayed : public engine::Component {
    MM_COMPONENT(DestroyDelayed, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DestroyDelayed>& t);

    float destroyTime = 0;  // seconds

    void onEnable() override;
};

}  // namespace game
