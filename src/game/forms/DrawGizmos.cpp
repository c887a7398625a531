#include "game/forms/DrawGizmos.h"

namespace game {

void DrawGizmos::describe(engine::TypeBuilder<DrawGizmos>& t) {
    t.field("color", &DrawGizmos::color).field("size", &DrawGizmos::size);
}

}  // namespace game
