#pragma once

#include "platform/core/Component.h"

namespace game {

// The push of an explosion: throws every body within `radius` away from the blast.
class DestroyBlastEnemies : public engine::Component {
    MM_COMPONENT(DestroyBlastEnemies, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DestroyBlastEnemies>& t);

    float radius = 5;
    float power = 10;

    void start() override;
    void Destroy();
};

}  // namespace game
