#include "game/forms/HangarForm.h"

namespace game {

void HangarForm::describe(engine::RecordBuilder<HangarForm>& r) {
    r.field("name", &HangarForm::name)
        .field("form", &HangarForm::form)
        .field("camera", &HangarForm::camera)
        .field("canvas", &HangarForm::canvas);
}

}  // namespace game
