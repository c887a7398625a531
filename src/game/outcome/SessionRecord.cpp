/*
 * Keeps one record per world, created on first request, and counts at most one outcome between two
 * beginLevel calls.
 */
#include "game/outcome/SessionRecord.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

SessionRecord& SessionRecord::of(engine::World& world) {
    if (auto* record = world.service<SessionRecord>()) return *record;
    return world.setService(std::make_unique<SessionRecord>());
}

void SessionRecord::reach(const char* what) {
    // Reaching "won", then beginLevel, then "lost" leaves outcome "won", levelsPlayed 2 and
    // levelsWon 1.
    if (outcome.empty()) outcome = what;
    if (levelEnded_) return;
    levelEnded_ = true;
    ++levelsPlayed;
    if (std::string_view(what) == "won") ++levelsWon;
    engine::log::info("Session", "level " + std::to_string(levelsPlayed) + " of the run " + what);
}

}  // namespace game
