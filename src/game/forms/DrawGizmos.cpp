/*
 * Registers the marker's colour and size as fields of the component.
 */
#include "game/forms/DrawGizmos.h"

namespace game {

void DrawGizmos::describe(engine::TypeBuilder<DrawGizmos>& t) {
    MM_FIELDS(t, color, size);
}

}  // namespace game
