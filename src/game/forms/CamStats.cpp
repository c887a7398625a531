/*
 * Lists the four camera framing values in the component's type description.
 */
#include "game/forms/CamStats.h"

namespace game {

void CamStats::describe(engine::TypeBuilder<CamStats>& t) {
    MM_FIELDS(t, distance, height, rotationDamping, heightDamping);
}

}  // namespace game
