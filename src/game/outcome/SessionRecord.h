#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

// What a run reached, kept across scene loads for the run's report: the first outcome
// ("won", "lost" or "timeout") and the enemies killed.
struct SessionRecord {
    std::string outcome;
    int kills = 0;

    static SessionRecord& of(engine::World& world);
    // Only the first outcome of a run counts.
    void reach(const char* what) {
        if (outcome.empty()) outcome = what;
    }
};

}  // namespace game
