#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/prefs/PrefStore.h"

namespace engine {
class Interpreter;
class World;
}  // namespace engine

namespace app {

// A run as a file, one JSON value a line: first how it started (seed, scene, the stored
// values), then frame by frame every outside event (input, controls worked, console lines,
// the window's pause and focus, wall-clock reads, real frame times) and the state hash
// after the frame, and last the number of frames. A player's recording replays headless
// or in the window and ends with the same report; a replay names the first frame whose
// state differs.
//
// Frame F is the F-th step of the world; an event "between" frames comes before step F,
// one "begin" comes from the begin-frame hooks of step F (the bot).

// What the state hash of a frame covers: every active object's name and world position,
// and the game's own numbers (health, score, coins, the enemies' health).
uint64_t stateHash(engine::World& world);

class ReplayRecorder {
  public:
    // Nothing, with the reason in *error, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> create(const std::string& file, std::string* error);

    // Times every frame of `clock` for the file.
    std::unique_ptr<engine::Clock> wrap(std::unique_ptr<engine::Clock> clock);
    // The world exists and nothing has read the store yet: the header, and the wall clock's
    // reads from here on.
    void begin(engine::World& world, const std::string& scene, uint32_t seed);
    // The start scene is loaded: outside events from here on.
    void listen(engine::World& world);
    // After each step.
    void endFrame(engine::World& world);
    // The last line. False, with the reason in *error, when the file could not be written.
    bool finish(engine::World& world, std::string* error);

  private:
    explicit ReplayRecorder(std::string file) : file_(std::move(file)) {}
    void line(const std::string& text);

    std::string file_;
    std::ofstream out_;
    std::shared_ptr<double> frameSeconds_ = std::make_shared<double>(0);
    double lastWritten_ = -1;
};

class ReplayPlayer {
  public:
    // Nothing, with the file, the line and what is wrong in *error, for a file that is not
    // a recording.
    static std::unique_ptr<ReplayPlayer> load(const std::string& file, std::string* error);
    ~ReplayPlayer();

    const std::string& scene() const { return scene_; }  // empty: build index 0
    uint32_t seed() const { return seed_; }
    int64_t frames() const { return frames_; }
    std::unique_ptr<engine::Clock> makeClock();
    std::unique_ptr<engine::PrefStore> makePrefs() const;

    // The world exists: the wall clock reads what was recorded; begin-frame events replay
    // from the world's begin-frame hook. Console lines print to `out`.
    void attach(engine::World& world, std::ostream& out);
    // Whether every recorded frame has run.
    bool done(const engine::World& world) const;
    // Before step F: the events between frames.
    void beforeFrame(engine::World& world);
    // After each step: compares the state with the recording.
    void afterFrame(engine::World& world);
    // 0 when every frame ran as recorded; else 1, after saying on `err` where it first
    // differed.
    int finish(const engine::World& world, std::ostream& err);

  private:
    struct Event {
        int64_t frame = 0;
        engine::InputStage stage = engine::InputStage::BetweenFrames;
        engine::InputEvent event;
    };
    ReplayPlayer() = default;
    void apply(engine::World& world, engine::InputStage stage);
    void applyOne(engine::World& world, const Event& e);
    void differs(int64_t frame, std::string what);

    std::string file_;
    std::string scene_;
    uint32_t seed_ = 1;
    double clockOffsetHours_ = 0;
    int64_t frames_ = 0;
    bool cutShort_ = false;  // no end line: the run was killed or crashed
    std::vector<std::pair<std::string, engine::PrefValue>> prefs_;
    std::vector<Event> events_;
    size_t nextEvent_ = 0;
    std::vector<std::pair<int64_t, double>> frameSeconds_;  // from that frame on
    std::vector<std::pair<int64_t, uint64_t>> hashes_;
    size_t nextHash_ = 0;
    std::shared_ptr<std::deque<int64_t>> wallReads_ = std::make_shared<std::deque<int64_t>>();
    std::unique_ptr<engine::Interpreter> interpreter_;
    std::optional<std::pair<int64_t, std::string>> firstDifference_;
};

}  // namespace app
