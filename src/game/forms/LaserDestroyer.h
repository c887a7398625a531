#pragma once

#include "platform/core/Component.h"

namespace game {

// A laser beam's trigger volume: an enemy robot or a traffic car that enters it takes
// enough damage to be destroyed.
class LaserDestroyer : public engine::Component {
    MM_COMPONENT(LaserDestroyer, engine::Component)

  public:
    static void describe(engine::TypeBuilder<LaserDestroyer>& t);

    static constexpr float kRobotDamage = 1000;
    static constexpr int kTrafficDamage = 1000;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
