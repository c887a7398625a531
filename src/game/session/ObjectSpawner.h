#pragma once

#include "platform/core/Component.h"

namespace game {

// Empty by design: its first-frame and per-frame steps do nothing, since the enemy waves
// are GameManager's (SpawnEnemy, SpawnEnemyCarAi). The level scene keeps it on the ground
// spawn points, where the level data carries it.
class ObjectSpawner : public engine::Component {
    MM_COMPONENT(ObjectSpawner, engine::Component)
};

}  // namespace game
