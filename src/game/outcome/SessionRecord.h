#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

// What a run reached, kept across scene loads for the run's report: the first outcome
// ("won", "lost" or "timeout"), the enemies killed, and how many levels ended and were won.
struct SessionRecord {
    std::string outcome;
    int kills = 0;
    int levelsPlayed = 0;
    int levelsWon = 0;

    static SessionRecord& of(engine::World& world);
    // A level session starts: its first outcome will count.
    void beginLevel() { levelEnded_ = false; }
    // The running level has been won, lost or timed out.
    bool levelEnded() const { return levelEnded_; }
    // Only the first outcome of a run is kept, and the first of each level counted.
    void reach(const char* what) {
        if (outcome.empty()) outcome = what;
        if (levelEnded_) return;
        levelEnded_ = true;
        ++levelsPlayed;
        if (std::string_view(what) == "won") ++levelsWon;
    }

  private:
    bool levelEnded_ = false;
};

}  // namespace game
