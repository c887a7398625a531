/*
 * Chooses between the rating prompt and the native ad each time its object is shown, from the
 * running level's index and the kRateUs preference.
 */
#include "game/menus/oneneblecomplete.h"

#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void oneneblecomplete::describe(engine::TypeBuilder<oneneblecomplete>& t) {
    MM_FIELDS(t, nativead, rateus, levelno);
}

void oneneblecomplete::onEnable() {
    if (GameManager* session = GameManager::instance.get()) {
        levelno = session->levelNo;
    } else {
        engine::log::warn("oneneblecomplete",
                          "no running level; using level index " + std::to_string(levelno));
    }
    // Until a rating is stored the ad stays hidden even when no prompt is due: level index 3 turns
    // on neither.
    if (world().prefs().getInt(keys::kRateUs) == 0) {
        if (rateus && promptsAfter(levelno)) rateus->setActive(true);
        if (nativead) nativead->setActive(false);
    } else if (nativead) {
        nativead->setActive(true);
    }
}

void oneneblecomplete::onDisable() {
    if (nativead) nativead->setActive(false);
}

}  // namespace game
