/*
 * Registers the fields of one sine entry with the record builder.
 */
#include "game/forms/SineMovement.h"

namespace game {

void SineMovement::describe(engine::RecordBuilder<SineMovement>& r) {
    MM_FIELDS(r, axis, amplitude, frequency, absolute, infinite, x, min);
}

}  // namespace game
