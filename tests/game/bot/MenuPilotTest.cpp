// The bot in the menus: it reaches a level only by clicking what the screen shows.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/SceneKit.h"
#include "content/Scenes.h"
#include "game/GameTypes.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/MenuPilot.h"
#include "game/menus/ShowPanel.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

namespace keys = game::keys;
namespace kit = content::kit;

// Runs frames until the level scene has started, at most `seconds`.
bool untilLevel(engine::World& world, double seconds) {
    // Counts 60 frames to the second, so 30 seconds allows 1800 frames. The manager pointer is
    // static and shared by every world in the process: it must be unset when a new world starts,
    // or this would return after one frame with no level loaded.
    for (int frame = 0; frame < seconds * 60; ++frame) {
        world.advanceFrames(1);
        if (game::GameManager::instance) return true;
    }
    return false;
}

TEST(MenuPilot, AFirstLaunchGoesFromTheSplashThroughEveryScreenToLevelOne) {
    engine::World world;
    // Scenes are registered before the load that needs them, and the bot is attached before it as
    // well, so it is already there for the first screen.
    content::registerScenes(world);
    game::AutoplayBot& bot = game::AutoplayBot::attach(world);
    ASSERT_TRUE(world.scenes().loadNow(0));
    ASSERT_TRUE(untilLevel(world, 30));
    // Comparing the whole list pins the order of the presses and also rules out stray or repeated
    // ones.
    EXPECT_EQ(
        bot.menus().pressed(),
        (std::vector<std::string>{"YesButton", "ClaimButton", "CloseRewardButton",
                                  "CloseCalendarButton", "PlayButton", "NextButton", "ModeCard0",
                                  "SelectModeButton", "Level1", "PlayLevelButton"}));
    // The button counts levels from one and the manager from zero, so Level1 gives levelNo 0.
    EXPECT_EQ(game::GameManager::instance->levelNo, 0);
    EXPECT_EQ(world.prefs().getInt(keys::kTotalGolds), 200) << "the day's reward was claimed";
}

TEST(MenuPilot, PlaysTheStoredModeAndSubChoiceAtItsHighestOpenLevel) {
    struct Case {
        int mode, air, advanced, unlocked;
        int levelNo;  // -1: free mode has none
    };
    // The unlocked column is an index, not a count: 24 stored for mode 0 must start levelNo 24.
    const Case cases[] = {
        {0, 0, 0, 24, 24}, {1, 0, 0, 3, 3}, {2, 2, 0, 0, 0}, {3, 0, 1, 45, 45}, {4, 0, 0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        engine::World world;
        content::registerScenes(world);
        engine::PrefStore& prefs = world.prefs();
        prefs.setInt(keys::kIsFirstTime, 1);
        prefs.setInt(keys::kMode, c.mode);
        prefs.setInt(keys::kAir, c.air);
        prefs.setInt(keys::kAdvanced, c.advanced);
        // A mode without a key has no progress to store, and its unlocked column then goes unused.
        if (auto key = game::unlockedLevelKey(c.mode)) prefs.setInt(*key, c.unlocked);
        game::AutoplayBot::attach(world);
        ASSERT_TRUE(world.scenes().loadNow(game::scenes::kMainMenu));
        ASSERT_TRUE(untilLevel(world, 30));
        const game::GameManager& gm = *game::GameManager::instance;
        EXPECT_EQ(gm.mode, c.mode);
        if (c.levelNo >= 0) {
            EXPECT_EQ(gm.levelNo, c.levelNo);
        }
        // A sub-choice is expected only in the mode it belongs to, air in mode 2 and advanced in
        // mode 3; elsewhere the manager must hold 0.
        EXPECT_EQ(gm.airmode, c.mode == 2 ? c.air : 0);
        EXPECT_EQ(gm.advanced, c.mode == 3 ? c.advanced : 0);
    }
}

// Polls the pilot by hand, so the clock moves only where the test advances it and each refusal has
// a single cause.
TEST(MenuPilot, PressesNothingCoveredOrLockedAndTakesItsTime) {
    engine::World world;
    game::registerGameTypes();
    game::MenuPilot pilot(world);
    engine::GameObject& opened = world.createObject("Opened");
    opened.setActive(false);
    auto& opener = world.createObject("Opener").addComponent<game::ShowPanel>();
    opener.target = &opened;
    engine::GameObject& menu = world.createObject("Menu");
    menu.addComponent<engine::Canvas>();
    engine::Button& play = kit::button(menu, "PlayButton", "PLAY", {0, 0}, opener, "Show");
    engine::GameObject& cover = world.createObject("Cover");
    // A plain image on a canvas sorted at 5 is enough to block the button, as it spans 1280 by 720
    // and lies over it.
    cover.addComponent<engine::Canvas>().sortingOrder = 5;
    kit::image(cover, "Dim", "", {0, 0}, {1280, 720});

    EXPECT_FALSE(pilot.poll()) << "a dialog covers the button";
    cover.setActive(false);
    play.interactable = false;
    EXPECT_FALSE(pilot.poll()) << "locked";
    play.interactable = true;
    EXPECT_TRUE(pilot.poll());
    EXPECT_TRUE(opened.activeSelf());
    // Hiding the target again restores the state in which the last poll pressed, so the time since
    // that press is what makes the next one fail.
    opened.setActive(false);
    EXPECT_FALSE(pilot.poll()) << "too soon after the last press";
    world.advanceSeconds(game::MenuPilot::kPressInterval);
    EXPECT_TRUE(pilot.poll());
    // Of the five polls three were refused, and those leave no entry in the list.
    EXPECT_EQ(pilot.pressed(), (std::vector<std::string>{"PlayButton", "PlayButton"}));
}

// A whole run as the command line starts it: three levels from the splash, then the end.
TEST(MenuPilot, AutoplayLevelsPlaysThatManyLevelsThroughTheMenusAndReportsThem) {
    // A fresh data directory means no saved progress, so the run begins as a first launch at level
    // index 0.
    testsupport::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--headless", "--data-dir", dir.path().string(), "--autoplay-levels", "3",
                        "--report", "-"},
                       out, err),
              0)
        << err.str();
    const std::string text = out.str();
    // The report shares the output stream with any text printed ahead of it, so parsing starts at
    // the first brace.
    const nlohmann::json r = nlohmann::json::parse(text.substr(text.find('{')));
    EXPECT_EQ(r["scene"], "GamePlay");
    EXPECT_EQ(r["levels_played"], 3);
    const int won = r["levels_won"];
    EXPECT_GE(won, 1);
    // Each win goes on to the next level, each loss plays the same one again.
    EXPECT_GE(r["level"].get<int>(), won);
    // With 2 wins the level may be 2 or 3, since the bounds leave room for one level beyond the
    // number won.
    EXPECT_LE(r["level"].get<int>(), won + 1);
    EXPECT_LT(r["sim_seconds"].get<double>(), 600.0);
}

}  // namespace
