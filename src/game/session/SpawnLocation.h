#pragma once

#include "platform/core/Component.h"

namespace game {

// Marks a spawn point with its index.
class SpawnLocation : public engine::Component {
    MM_COMPONENT(SpawnLocation, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SpawnLocation>& t) {
        t.field("spawnIndex", &SpawnLocation::spawnIndex);
        t.op("SetIndex", &SpawnLocation::SetIndex).op("GetIndex", &SpawnLocation::GetIndex);
    }

    int spawnIndex = 0;
    void SetIndex(int index) { spawnIndex = index; }
    int GetIndex() const { return spawnIndex; }
};

}  // namespace game
