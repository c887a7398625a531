#include "app/App.h"

#include <chrono>
#include <iostream>
#include <limits>
#include <memory>

#include "app/Options.h"
#include "app/RunSupport.h"
#include "app/WindowRun.h"
#include "content/Scenes.h"
#include "game/GameReport.h"
#include "game/GameTypes.h"
#include "platform/console/Report.h"
#include "platform/console/ScriptRunner.h"
#include "platform/core/World.h"

namespace app {
namespace {

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;

    std::optional<std::string> script;
    if (options.script) {
        script = readFile(*options.script, &error);
        if (!script) {
            err << "mechamorph: " << error << '\n';
            return kUsage;
        }
    }
    if (options.report && !reportTargetUsable(*options.report, &error)) {
        err << "mechamorph: " << error << '\n';
        return kUsage;
    }
    auto prefs = openPrefs(options, err);
    if (!prefs) return kGameFailed;

    const std::shared_ptr<bool> prefsFailed = prefs->failed;
    engine::WorldOptions worldOptions;
    worldOptions.clock = std::make_unique<engine::VirtualClock>();
    worldOptions.prefs = std::move(prefs->store);
    worldOptions.seed = options.seed.value_or(1);
    worldOptions.dataDirectory = prefs->dir;
    engine::World world(std::move(worldOptions));

    int code = kOk;
    std::optional<engine::ScriptRunner> runner;
    try {
        game::registerGameTypes();
        setUpSettings(world, err);
        content::registerScenes(world);
        code = loadStartScene(world, options, err);
        if (code != kOk) return code;

        if (script) {
            runner.emplace(world, out, err);
            runner->setText(*script);
        }
        AutoplayEnd autoplay(world, options, script.has_value());
        double limit = options.seconds           ? *options.seconds
                       : script                  ? std::numeric_limits<double>::infinity()
                       : autoplay.untilOutcome() ? kAutoplayCapSeconds
                                                 : kDefaultHeadlessSeconds;
        while (!world.quitRequested()) {
            if (runner && !runner->poll()) break;
            limit = autoplay.limit(limit);
            if (world.time().unscaledTimePrecise() >= limit - engine::kTimeEpsilon) break;
            world.step();
        }
        if (runner) code = runner->exitCode();
    } catch (const std::exception& e) {
        err << "mechamorph: the game failed: " << e.what() << '\n';
        code = kGameFailed;
    } catch (...) {
        err << "mechamorph: the game failed\n";
        code = kGameFailed;
    }
    if (*prefsFailed) {
        err << "mechamorph: the preferences could not be read or saved; progress may be lost\n";
        code = kGameFailed;
    }

    if (options.report) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        out.flush();
        if (!engine::Report::write(engine::Report::build(world, wall, game::fillReport),
                                   *options.report, out, &error)) {
            err << "mechamorph: " << error << '\n';
            code = std::max(code, kUsage);
        }
    }
    return code;
}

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
    return runHeadless(*options, out, err);
}

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args, std::cout, std::cerr);
}

}  // namespace app
