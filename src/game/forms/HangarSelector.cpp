#include "game/forms/HangarSelector.h"

#include <algorithm>

#include "game/session/GameManager.h"
#include "platform/core/Log.h"

namespace game {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void HangarSelector::describe(engine::TypeBuilder<HangarSelector>& t) {
    MM_FIELDS(t, forms, startForm, current);
    MM_OPS(t, Pick);
}

void HangarSelector::start() {
    // A pick made before the first frame (a script, a menu) stands.
    if (current.empty() && !startForm.empty()) Pick(startForm);
}

void HangarSelector::Pick(std::string formName) {
    const auto picked = std::find_if(forms.begin(), forms.end(),
                                     [&](const HangarForm& f) { return f.name == formName; });
    if (picked == forms.end()) {
        engine::log::error("HangarSelector", "no form '" + formName + "' in the hangar");
        return;
    }
    // Hide first, so controls let go of their inputs before the next form reads them.
    for (const HangarForm& f : forms) {
        if (&f == &*picked) continue;
        show(f.canvas, false);
        show(f.camera, false);
        show(f.form, false);
    }
    show(picked->form, true);
    show(picked->camera, true);
    show(picked->canvas, true);
    current = picked->name;
    if (GameManager* session = GameManager::instance.get()) session->activePlayer = picked->form;
}

}  // namespace game
