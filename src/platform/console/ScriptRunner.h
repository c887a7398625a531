#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/Interpreter.h"

namespace engine {

class World;

// Runs console lines across frames. The host calls poll() before every frame; it executes
// lines until one must wait (`wait`, `frames`), the lines run out, or `quit`, and says
// whether the host should run a frame and poll again.
//
// A script stops at its first error ("SOURCE:LINE: what is wrong" on the error stream);
// the interactive console reports the error and goes on with the next line.
class ScriptRunner {
  public:
    enum class State { Running, Finished, Failed, GameFailed };

    struct Options {
        std::string source = "script";  // how error lines start
        bool interactive = false;       // keep going after errors; more lines may come
        // Set: `wait S` is round(S / frameSeconds) frames (headless, tests). Unset: it
        // waits until S seconds of unscaled time have passed (the window's real clock).
        std::optional<double> frameSeconds = 1.0 / 60.0;
    };

    ScriptRunner(World& world, std::ostream& out, std::ostream& err, Options options);
    ScriptRunner(World& world, std::ostream& out, std::ostream& err)
        : ScriptRunner(world, out, err, Options{}) {}

    // Lines to run, numbered from 1 in the order given.
    void setText(std::string_view text);
    void append(std::string line);
    // Reads a script file; false, with the reason in *error, when it cannot be read.
    bool loadFile(const std::filesystem::path& file, std::string* error);

    // True while the runner waits for a frame.
    bool poll();

    State state() const { return state_; }
    bool done() const { return state_ != State::Running; }
    int expectFailures() const { return expectFailures_; }
    // 0 all well, 1 an expect failed, 2 a script error, 3 the game failed under a command.
    int exitCode() const;

    Interpreter& interpreter() { return interpreter_; }

  private:
    bool waitingForFrame();
    void runLine(size_t index);

    World& world_;
    std::ostream& err_;
    Options options_;
    Interpreter interpreter_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    int64_t framesLeft_ = 0;
    std::optional<double> waitUntil_;  // unscaled time, for real-time waits
    int expectFailures_ = 0;
    State state_ = State::Running;
};

}  // namespace engine
