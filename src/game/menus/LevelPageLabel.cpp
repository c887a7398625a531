/*
 * Rewrites the text only when the list's page differs from the one last written; the remembered
 * page starts at -1, so page index 0 is written too, as "PAGE 1 / 3".
 */
#include "game/menus/LevelPageLabel.h"

#include <string>

#include "game/menus/LevelSelection.h"
#include "platform/ui/Text.h"

namespace game {

void LevelPageLabel::describe(engine::TypeBuilder<LevelPageLabel>& t) {
    MM_FIELDS(t, list, label);
}

void LevelPageLabel::update() {
    const LevelSelection* levels = list.get();
    engine::Text* text = label.get();
    if (!levels || !text || levels->bagindex == shown_) return;
    shown_ = levels->bagindex;
    text->text =
        "PAGE " + std::to_string(shown_ + 1) + " / " + std::to_string(LevelSelection::kPages);
}

}  // namespace game
