#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

#include "app/Options.h"
#include "content/Scenes.h"
#include "game/GameReport.h"
#include "game/GameTypes.h"
#include "game/bot/AutoplayBot.h"
#include "game/outcome/SessionRecord.h"
#include "platform/console/Report.h"
#include "platform/console/ScriptRunner.h"
#include "platform/console/ValueText.h"
#include "platform/core/World.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace app {
namespace {

constexpr int kOk = 0;
constexpr int kUsage = 2;
constexpr int kGameFailed = 3;

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

std::optional<std::string> readFile(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        *error = "no such file: " + path;
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + " is a directory, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    return text.str();
}

// The report goes into an existing directory; say so before running rather than after.
bool reportTargetUsable(const std::string& target, std::string* error) {
    if (target == "-") return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file(target);
    if (fs::is_directory(file, ec)) {
        *error = "cannot write the report to " + target + ": it is a directory";
        return false;
    }
    fs::path dir = file.parent_path();
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        *error = "cannot write the report to " + target + ": no directory " + dir.string();
        return false;
    }
    return true;
}

struct Prefs {
    std::unique_ptr<engine::PrefStore> store;
    std::filesystem::path dir;
    // Set when a read or write failed: the run must not end as if progress were saved.
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
};

// The preferences in the data directory. A directory named on the command line must work;
// the default one may fall back to memory with a warning.
std::optional<Prefs> openPrefs(const Options& options, std::ostream& err) {
    Prefs prefs;
    prefs.dir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::defaultDataDirectory();
    std::string message;
    if (!prefs.dir.empty()) {
        auto sqlite = engine::SqlitePrefStore::open(prefs.dir / engine::kPrefsFileName, &message);
        if (sqlite) {
            sqlite->onError = [&err, failed = prefs.failed](const std::string& line) {
                err << "mechamorph: " << line << '\n';
                *failed = true;
            };
        }
        prefs.store = std::move(sqlite);
    } else {
        message = "no home directory found";
    }
    if (prefs.store) {
        if (!message.empty()) err << "mechamorph: " << message << '\n';
        return prefs;
    }
    if (options.dataDir) {
        err << "mechamorph: cannot keep data in " << *options.dataDir << ": " << message << '\n';
        return std::nullopt;
    }
    err << "mechamorph: warning: cannot open the preferences (" << message
        << "); progress will not be saved this run\n";
    prefs.store = std::make_unique<engine::MemoryPrefStore>();
    prefs.dir.clear();
    return prefs;
}

// Exit code 0 when the scene is loaded.
int loadStartScene(engine::World& world, const Options& options, std::ostream& err) {
    engine::SceneManager& scenes = world.scenes();
    auto known = [&] {
        std::string names;
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            names += (i ? ", " : "") + std::to_string(i) + " " + scenes.nameOf(i);
        }
        return names;
    };
    if (!options.scene) {
        if (scenes.sceneCount() == 0) {
            err << "mechamorph: no scenes are registered\n";
            return kGameFailed;
        }
        return scenes.loadNow(0) ? kOk : kGameFailed;
    }
    const std::string& scene = *options.scene;
    if (auto index = engine::parseInt(scene)) {
        if (*index < 0 || *index >= scenes.sceneCount()) {
            err << "mechamorph: no scene with build index " << scene << " (scenes: " << known()
                << ")\n";
            return kUsage;
        }
        return scenes.loadNow(*index) ? kOk : kGameFailed;
    }
    if (!scenes.has(scene)) {
        err << "mechamorph: unknown scene '" << scene << "' (scenes: " << known() << ")\n";
        return kUsage;
    }
    return scenes.loadNow(scene) ? kOk : kUsage;
}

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
        content::registerScenes(world);
        code = loadStartScene(world, options, err);
        if (code != kOk) return code;

        if (script) {
            runner.emplace(world, out, err);
            runner->setText(*script);
        }
        if (options.autoplay) game::AutoplayBot::attach(world);
        const bool untilOutcome = options.autoplay && !options.seconds && !script;
        double limit = options.seconds ? *options.seconds
                       : script        ? std::numeric_limits<double>::infinity()
                       : untilOutcome  ? kAutoplayCapSeconds
                                       : kDefaultHeadlessSeconds;
        bool outcomeSeen = false;
        while (!world.quitRequested()) {
            if (runner && !runner->poll()) break;
            if (untilOutcome && !outcomeSeen && !game::SessionRecord::of(world).outcome.empty()) {
                outcomeSeen = true;
                limit = world.time().unscaledTimePrecise() + kAutoplayAfterOutcomeSeconds;
            }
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
    if (!options->headless) {
        // Placeholder until the window exists: only headless runs are possible.
        if (!hasDisplay()) {
            err << "mechamorph: no display found; run `mechamorph --headless` (see --help)\n";
        } else {
            err << "mechamorph: the window is not built yet; run `mechamorph --headless`\n";
        }
        return kUsage;
    }
    return runHeadless(*options, out, err);
}

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args, std::cout, std::cerr);
}

}  // namespace app
