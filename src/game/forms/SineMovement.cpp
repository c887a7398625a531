#include "game/forms/SineMovement.h"

namespace game {

void SineMovement::describe(engine::RecordBuilder<SineMovement>& r) {
    r.field("axis", &SineMovement::axis)
        .field("amplitude", &SineMovement::amplitude)
        .field("frequency", &SineMovement::frequency)
        .field("absolute", &SineMovement::absolute)
        .field("infinite", &SineMovement::infinite)
        .field("x", &SineMovement::x)
        .field("min", &SineMovement::min);
}

}  // namespace game
