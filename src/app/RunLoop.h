#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "platform/console/ScriptRunner.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace engine {
class RecordingAudioDevice;
}  // namespace engine

namespace app {

// What a headless run and a window run do differently: the clock, the devices and how a
// frame is shown. Everything else about a run (preferences, the start scene, the script,
// the bot, the limits, the exit code and the report) is runGame's, written once.
class RunFrontend {
  public:
    virtual ~RunFrontend() = default;

    virtual std::unique_ptr<engine::Clock> makeClock() = 0;
    virtual engine::ScriptRunner::Options scriptOptions() const = 0;
    // When a run ends that neither --seconds nor a script decides (unscaled seconds);
    // `autoplayed`: the bot plays and the run ends with the level.
    virtual double unattendedLimit(bool autoplayed) const = 0;

    // Before the world exists (the window, the renderer), with the run's preferences. An
    // exit code; kOk goes on.
    virtual int open(const engine::PrefStore& prefs, std::ostream& err);
    // The world exists; the game's types and scenes are not registered yet.
    virtual void attach(engine::World& world);
    // Before each frame; false ends the run (the window was closed).
    virtual bool beginFrame();
    // After each frame.
    virtual void endFrame();
    // Whether the frontend itself ends the run before the next frame.
    virtual bool finished() const;
    // A scene could not be built (already reported): true when the frontend has taken the
    // player somewhere playable and the run goes on, false to end it with exit code 3.
    virtual bool recover(engine::World& world, const engine::SceneFailure& failure);
    // After the last frame: the exit code, raised for what the frontend failed to do.
    virtual int finish(engine::World& world, int code, std::ostream& err);
};

class ReplayRecorder;
class ReplayPlayer;

// A run kept as a file (--record), or one played back from a file (--replay).
struct RunTape {
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    RunTape();
    ~RunTape();
};

// The world of one run, on the frontend's clock, with the game's types and scenes known.
struct GameSession {
    std::unique_ptr<engine::World> world;
    // Set when a preference read or write failed during the run.
    std::shared_ptr<bool> prefsFailed;
    // With --audio-out: what writes the sound file (the world's sound device owns it).
    engine::RecordingAudioDevice* recorder = nullptr;
};

// Opens the preferences and the frontend and builds the session; an exit code. A replay
// brings its own stored values, clock and seed; a recording starts its file here.
int openSession(const Options& options, RunFrontend& frontend, std::ostream& out, std::ostream& err,
                GameSession* session, RunTape* tape = nullptr);

// `body`'s exit code, or kGameFailed with a message when it throws.
int guarded(std::ostream& err, const std::function<int()>& body);

// The game from the start scene until it quits, the frontend ends it, the script ends or
// the time limit is reached. Returns the exit code (see --help).
int runGame(const Options& options, RunFrontend& frontend, std::ostream& out, std::ostream& err);

}  // namespace app
