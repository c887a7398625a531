#pragma once

#include "platform/core/Component.h"

namespace game {

// The damage of a melee hit volume (a punch, the spin kick, a bite): dealt once to each
// enemy robot or traffic car whose body enters it.
class PunchEffect : public engine::Component {
    MM_COMPONENT(PunchEffect, engine::Component)

  public:
    static void describe(engine::TypeBuilder<PunchEffect>&) {}

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
