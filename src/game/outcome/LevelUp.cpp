/*
 * Shows a delayed banner carrying the 1-based level number and, if the text object has a
 * CounnterEffect, starts it towards the next number.
 */
#include "game/outcome/LevelUp.h"

#include "game/outcome/CounnterEffect.h"
#include "game/session/GameManager.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr float kBannerDelay = 2.0f;
}

void LevelUp::describe(engine::TypeBuilder<LevelUp>& t) {
    MM_FIELDS(t, levelup, leveluptext, levelno);
    MM_OPS(t, showLevelUp);
}

void LevelUp::onEnable() {
    invoke("showLevelUp", kBannerDelay);
    // A levelNo of 4 gives a levelno of 5 and a counter target of 6.
    levelno = GameManager::instance->levelNo + 1;
    leveluptext->text = std::to_string(levelno);
}

void LevelUp::showLevelUp() {
    levelup->setActive(true);
    if (auto* counter = leveluptext->gameObject().getComponent<CounnterEffect>()) {
        counter->StartCounnterEffect(levelno + 1);
    }
    leveluptext->text = std::to_string(levelno);
}

}  // namespace game
