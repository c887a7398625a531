#include "game/forms/CamStats.h"

namespace game {

void CamStats::describe(engine::TypeBuilder<CamStats>& t) {
    t.field("distance", &CamStats::distance)
        .field("height", &CamStats::height)
        .field("rotationDamping", &CamStats::rotationDamping)
        .field("heightDamping", &CamStats::heightDamping);
}

}  // namespace game
