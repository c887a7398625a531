/*
 * Feeds stored lines to the interpreter one at a time and spreads them over frames. poll() first
 * lets any pending wait run down, then calls runLine(), which turns the command's result into a
 * new wait, a changed state or a counted failure. exitCode() sums up that state and count at the
 * end.
 */
#include "platform/console/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/console/ConsoleError.h"
#include "platform/core/World.h"

namespace engine {

ScriptRunner::ScriptRunner(World& world, std::ostream& out, std::ostream& err, Options options)
    : world_(world), err_(err), options_(std::move(options)), interpreter_(world, out) {}

void ScriptRunner::setText(std::string_view text) {
    lines_.clear();
    next_ = 0;
    size_t start = 0;
    // Blank lines are kept so that error messages show the right number. A final newline adds no
    // line: "a\nb\n" gives two.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

void ScriptRunner::append(std::string line) {
    lines_.push_back(std::move(line));
}

bool ScriptRunner::loadFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // Checked first because some platforms let a directory be opened as a file and fail only on
    // reading.
    if (std::filesystem::is_directory(file, ec)) {
        if (error) *error = file.string() + " is a directory";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    setText(text.str());
    return true;
}

bool ScriptRunner::waitingForFrame() {
    if (framesLeft_ > 0) {
        // Each poll uses up one frame: a wait of 2 returns true twice, and the third poll runs the
        // next line.
        --framesLeft_;
        return true;
    }
    if (waitUntil_) {
        if (world_.time().unscaledTimePrecise() < *waitUntil_) return true;
        waitUntil_.reset();
    }
    return false;
}

void ScriptRunner::runLine(size_t index) {
    const int line = static_cast<int>(index) + 1;
    CommandResult result;
    // One outside action for a replay, whatever the line does to the input.
    auto outside = world_.input().operate({InputEvent::Kind::Command, lines_[index], {}, 0});
    try {
        result = interpreter_.executeLine(lines_[index], line);
    } catch (const ConsoleError& e) {
        err_ << options_.source << ':' << line << ": " << e.what() << '\n';
        if (!options_.interactive) state_ = State::Failed;
        return;
    } catch (const std::exception& e) {
        // Game code threw under the command (an operation, a property, a scene builder).
        err_ << options_.source << ':' << line << ": the game failed: " << e.what() << '\n';
        if (!options_.interactive) state_ = State::GameFailed;
        return;
    }
    // A failed expectation is only counted, and the script goes on.
    if (result.expectFailed) ++expectFailures_;
    if (result.quit) {
        state_ = State::Finished;
        return;
    }
    framesLeft_ += result.waitFrames;
    if (result.waitSeconds > 0) {
        if (options_.frameSeconds) {
            // Capped so an absurd wait stays a long wait instead of overflowing to none.
            const double frames = std::min(result.waitSeconds / *options_.frameSeconds, 1e15);
            // With 1/60 second per frame, a wait of 0.5 adds 30 frames.
            framesLeft_ += std::llround(frames);
        } else {
            // The small allowance ends the wait on a frame whose time falls just short through
            // rounding.
            waitUntil_ = world_.time().unscaledTimePrecise() + result.waitSeconds - kTimeEpsilon;
        }
    }
}

bool ScriptRunner::poll() {
    while (state_ == State::Running) {
        if (waitingForFrame()) return true;
        if (next_ >= lines_.size()) {
            // An interactive runner stays Running with no lines left, so a line appended later is
            // run by the next poll.
            if (!options_.interactive) state_ = State::Finished;
            break;
        }
        runLine(next_++);
    }
    return false;
}

int ScriptRunner::exitCode() const {
    switch (state_) {
        case State::Failed:
            return 2;
        case State::GameFailed:
            return 3;
        default:
            // Failed expectations count only here, so a script error or game failure outranks
            // them.
            return expectFailures_ > 0 ? 1 : 0;
    }
}

}  // namespace engine
