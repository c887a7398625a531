/*
 * Registers the fields of one hangar entry as a record.
 */
#include "game/forms/HangarForm.h"

namespace game {

void HangarForm::describe(engine::RecordBuilder<HangarForm>& r) {
    MM_FIELDS(r, name, form, camera, canvas);
}

}  // namespace game
