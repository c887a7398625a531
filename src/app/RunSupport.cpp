/*
 * Does the groundwork of a run before its first frame and tells when a run played by the bot is
 * over. openPrefs comes first, since its store and directory go into the world; setUpApplication,
 * setUpSettings and loadStartScene then work on the finished world in that order. Some functions
 * put the reason for a failure in *error for the caller to print, others write it to `err`
 * themselves. AutoplayEnd ties the bot to the time limit by reading the number of levels played
 * from SessionRecord.
 */
#include "app/RunSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/ads/HouseAds.h"
#include "content/DataTables.h"
#include "content/Scenes.h"
#include "game/GameTypes.h"
#include "game/bot/AutoplayBot.h"
#include "game/outcome/SessionRecord.h"
#include "game/settings/Settings.h"
#include "platform/console/ValueText.h"
#include "platform/input/KeyBindings.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/sdk/Links.h"
#include "platform/sdk/WallClock.h"

namespace app {

// The bot is attached whenever --autoplay is given; with --seconds or a script it plays on but has
// no say in the end.
AutoplayEnd::AutoplayEnd(engine::World& world, const Options& options, bool scripted)
    : world_(world),
      untilOutcome_(options.autoplay && !options.seconds && !scripted),
      levels_(options.autoplayLevels) {
    if (options.autoplay) game::AutoplayBot::attach(world).levelsToPlay = levels_;
}

// The caller feeds the result back in as the next limit. seen_ lets the outcome move it just once:
// an outcome noticed at 42 seconds sets the end to 42 plus kAutoplayAfterOutcomeSeconds. Without
// the flag each frame would push the end further away and the run would not reach it.
double AutoplayEnd::limit(double limit) {
    if (untilOutcome_ && !seen_ && game::SessionRecord::of(world_).levelsPlayed >= levels_) {
        seen_ = true;
        return world_.time().unscaledTimePrecise() + kAutoplayAfterOutcomeSeconds;
    }
    return limit;
}

int AutoplayEnd::levelsLeft() const {
    // With 3 levels wanted and 1 played this gives 2; more played than wanted gives 0, not a
    // negative number.
    return std::max(0, levels_ - game::SessionRecord::of(world_).levelsPlayed);
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (v && *v) return true;
    }
    return false;
}

bool gameDataFound(std::ostream& err) {
    try {
        // Called only for the DataError it may throw; the directory itself is not needed here.
        content::DataTables::defaultDirectory();
        return true;
    } catch (const content::DataError& e) {
        err << "mechamorph: " << e.what() << '\n';
        return false;
    }
}

int listScenes(std::ostream& out, std::ostream& err) {
    try {
        engine::World world;
        game::registerGameTypes();
        content::registerScenes(world);
        const engine::SceneManager& scenes = world.scenes();
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            // An unnamed scene is skipped but keeps its index, so the printed numbers stay valid
            // for loading: with the second of three unnamed, the list shows 0 and 2.
            if (!scenes.nameOf(i).empty()) out << i << ' ' << scenes.nameOf(i) << '\n';
        }
        for (const std::string& name : scenes.namedOnly()) out << "- " << name << '\n';
        return kOk;
    } catch (const std::exception& e) {
        err << "mechamorph: the game failed: " << e.what() << '\n';
        return kGameFailed;
    }
}

std::optional<std::string> readFile(const std::string& path, std::string* error) {
    // With an error_code these filesystem checks report trouble through their result instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        *error = "no such file: " + path;
        return std::nullopt;
    }
    // Some systems open a directory like a file and fail only on reading, so it is caught here
    // with a clearer message.
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + " is a directory, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For an empty file this sets the fail bit on `text`, not on `in`, so an empty script comes
    // back as an empty string and not as an error.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    return text.str();
}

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
    // A bare file name has an empty parent path and means the current directory, so there is
    // nothing to check; "out/run.json" needs "out" to exist.
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        *error = "cannot write the report to " + target + ": no directory " + dir.string();
        return false;
    }
    return true;
}

// A returned Prefs has a store, either the database or the one in memory; nullopt means the reason
// is already on `err`.
std::optional<Prefs> openPrefs(const Options& options, std::ostream& err) {
    Prefs prefs;
    prefs.dir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::defaultDataDirectory();
    std::string message;
    if (!prefs.dir.empty()) {
        auto sqlite = engine::SqlitePrefStore::open(prefs.dir / engine::kPrefsFileName, &message);
        if (sqlite) {
            // The handler holds its own share of the flag because the store outlives this
            // function's prefs. It keeps only a reference to `err`, which must live as long as the
            // store.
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
        // A message beside an opened store is a notice, not a failure, and the run goes on with
        // that store.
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
    // The empty directory becomes the world's, so setUpSettings looks for no keymap.json of the
    // player. The failed flag stays false: this fallback alone does not change the exit code.
    prefs.dir.clear();
    return prefs;
}

void reportSceneFailure(const engine::SceneFailure& failure, std::ostream& err) {
    err << "mechamorph: the scene '" << failure.scene << "' could not be built: " << failure.error
        << '\n';
}

void setUpApplication(engine::World& world, const Options& options, bool window,
                      std::ostream& err) {
    engine::WallClock::of(world).setOffsetHours(options.clockOffsetHours);
    engine::Links& links = engine::Links::of(world);
    std::string error;
    // Missing addresses cost only the links, so this warns and goes on. A DataError from
    // defaultDirectory is not caught here; runGame's guarded call turns it into kGameFailed.
    if (!links.loadAddresses(content::DataTables::defaultDirectory() / "links.json", &error)) {
        err << "mechamorph: warning: " << error << "; links to those pages will not open\n";
    }
    if (window && !options.noOpen) links.setOpener(std::make_unique<engine::SpawnOpener>());
    // The simulated ad networks live in the persistent scene, there before any scene asks.
    engine::AdNetworkSimulator::install(world).houseAds = game::houseAds();
}

void setUpSettings(engine::World& world, std::ostream& err) {
    std::vector<std::string> problems;
    const std::filesystem::path player = world.dataDirectory().empty()
                                             ? std::filesystem::path()
                                             : world.dataDirectory() / "keymap.json";
    engine::KeyBindings::of(world).load(content::DataTables::defaultDirectory() / "keymap.json",
                                        player, &problems);
    for (const std::string& p : problems) err << "mechamorph: " << p << '\n';
    game::Settings::install(world);
}

int loadStartScene(engine::World& world, const Options& options, std::ostream& err) {
    engine::SceneManager& scenes = world.scenes();
    // The start scene has nothing to go back to: one that cannot be built ends the run.
    auto loaded = [&](bool ok, int otherwise) {
        // loadNow has already run as the argument `ok`, so its failure is waiting here. A failure
        // wins over `ok`; `otherwise` is the code for a load that was refused without one.
        if (auto failure = scenes.takeFailure()) {
            reportSceneFailure(*failure, err);
            return kGameFailed;
        }
        return ok ? kOk : otherwise;
    };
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
        return loaded(scenes.loadNow(0), kGameFailed);
    }
    const std::string& scene = *options.scene;
    // Text that parses as a number is taken as a build index, never as a name. With five scenes
    // "4" is the last one accepted and "5" ends with kUsage.
    if (auto index = engine::parseInt(scene)) {
        if (*index < 0 || *index >= scenes.sceneCount()) {
            err << "mechamorph: no scene with build index " << scene << " (scenes: " << known()
                << ")\n";
            return kUsage;
        }
        return loaded(scenes.loadNow(*index), kGameFailed);
    }
    if (!scenes.has(scene)) {
        err << "mechamorph: unknown scene '" << scene << "' (scenes: " << known() << ")\n";
        return kUsage;
    }
    return loaded(scenes.loadNow(scene), kUsage);
}

}  // namespace app
