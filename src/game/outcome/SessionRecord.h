#pragma once

#include <string>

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
    // Only the first outcome of a run is kept, and the first of each level counted (and
    // logged, so a long run's log shows where it is).
    void reach(const char* what);

  private:
    bool levelEnded_ = false;
};

}  // namespace game
