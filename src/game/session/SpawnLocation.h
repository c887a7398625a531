/*
 * Holds a plain integer index for a spawn point, open to the type description as a field and
 * through a setter that checks no range.
 */
#pragma once

#include "platform/core/Component.h"

namespace game {

// Marks a spawn point with its index.
class SpawnLocation : public engine::Component {
    MM_COMPONENT(SpawnLocation, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SpawnLocation>& t) {
        MM_FIELDS(t, spawnIndex);
        MM_OPS(t, SetIndex, GetIndex);
    }

    int spawnIndex = 0;
    void SetIndex(int index) { spawnIndex = index; }
    int GetIndex() const { return spawnIndex; }
};

}  // namespace game
