#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace app {

// Exit codes (see --help).
inline constexpr int kOk = 0;
inline constexpr int kUsage = 2;
inline constexpr int kGameFailed = 3;

bool hasDisplay();

// Says where it looked when the game's data directory is nowhere to be found.
bool gameDataFound(std::ostream& err);

// --list-scenes: one line per scene, "INDEX NAME" by build index, then "- NAME" for the
// scenes loaded by name only.
int listScenes(std::ostream& out, std::ostream& err);

std::optional<std::string> readFile(const std::string& path, std::string* error);

// The report goes into an existing directory; say so before running rather than after.
bool reportTargetUsable(const std::string& target, std::string* error);

struct Prefs {
    std::unique_ptr<engine::PrefStore> store;
    std::filesystem::path dir;
    // Set when a read or write failed: the run must not end as if progress were saved.
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
};

// The preferences in the data directory. A directory named on the command line must work;
// the default one may fall back to memory with a warning.
std::optional<Prefs> openPrefs(const Options& options, std::ostream& err);

// The application services of a run: the wall clock's offset, the link settings, and in
// the window (unless --no-open) the desktop's opener for links.
void setUpApplication(engine::World& world, const Options& options, bool window, std::ostream& err);

// The player's settings for the run, before the first scene: the key bindings (the game's
// keymap.json with the player's over it; mistakes go to `err`) and the Settings object,
// which applies the stored volumes and display.
void setUpSettings(engine::World& world, std::ostream& err);

// Exit code 0 when the scene is loaded.
int loadStartScene(engine::World& world, const Options& options, std::ostream& err);

// "mechamorph: the scene 'NAME' could not be built: WHAT" on `err`.
void reportSceneFailure(const engine::SceneFailure& failure, std::ostream& err);

// The bot's part of a run: with --autoplay it attaches the bot, and unless --seconds or a
// script decides the end, the run ends a moment after the level (or the last of
// --autoplay-levels) is won, lost or timed out.
class AutoplayEnd {
  public:
    AutoplayEnd(engine::World& world, const Options& options, bool scripted);
    // Whether the run ends with the level rather than by a time limit or a script.
    bool untilOutcome() const { return untilOutcome_; }
    // `limit`, or shortly after the last level's outcome once there is one.
    double limit(double limit);
    // The time limit of an unattended run: `perLevel` for each level the bot is to play.
    double unattended(double perLevel) const {
        return untilOutcome_ ? perLevel * levels_ : perLevel;
    }
    // Levels still to end when the run stops; 0 once all have.
    int levelsLeft() const;

  private:
    engine::World& world_;
    bool untilOutcome_;
    int levels_;
    bool seen_ = false;
};

}  // namespace app
