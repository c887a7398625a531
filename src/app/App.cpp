/*
 * Turns a command line into one run and an exit code. Help and version answer before the game data
 * is looked for, the scene list needs the data but no display, and only a windowed run needs a
 * display. The other overloads funnel into the one with hooks, which ends in runWindow or, for a
 * headless run, in runGame with a virtual clock.
 */
#include "app/App.h"

#include <iostream>
#include <memory>

#include "app/Options.h"
#include "app/RunLoop.h"
#include "app/RunSupport.h"
#include "app/WindowRun.h"

namespace app {
namespace {

// Fixed 1/60 s frames as fast as the machine goes; nothing is shown or heard.
class HeadlessFrontend final : public RunFrontend {
  public:
    std::unique_ptr<engine::Clock> makeClock() override {
        return std::make_unique<engine::VirtualClock>();
    }
    engine::ScriptRunner::Options scriptOptions() const override { return {}; }
    double unattendedLimit(bool autoplayed) const override {
        return autoplayed ? kAutoplayCapSeconds : kDefaultHeadlessSeconds;
    }
};

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err, WindowHooks{});
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const WindowHooks& hooks) {
    std::string error;
    auto options = parseOptions(args, &error);
    if (!options) {
        err << "mechamorph: " << error << " (see --help)\n";
        return kUsage;
    }
    if (options->help) {
        out << helpText();
        return kOk;
    }
    if (options->version) {
        out << versionText();
        return kOk;
    }
    if (!gameDataFound(err)) return kGameFailed;
    if (options->listScenes) return listScenes(out, err);
    if (!options->headless) {
        if (!hasDisplay()) {
            err << "mechamorph: no display found; run `mechamorph --headless` (see --help)\n";
            return kUsage;
        }
        return runWindow(*options, hooks, out, err);
    }
    // Lives on this stack frame, so nothing may keep a reference to it once runGame returns.
    HeadlessFrontend headless;
    return runGame(*options, headless, out, err);
}

int run(int argc, char** argv) {
    // Drops the program's name, so parseOptions sees only the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args, std::cout, std::cerr);
}

}  // namespace app
