// The menu scenes as the game ships them: every screen on the way to a level can be worked
// with the keyboard or a pad alone (arrows or d-pad to move, Return or A to press).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiEventSystem.h"

namespace {

using Step = std::array<int, 2>;
constexpr Step kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

class Keyboard : public ::testing::Test {
  protected:
    engine::World world;
    engine::UiEventSystem ui{world};

    void SetUp() override {
        content::registerScenes(world);
        world.prefs().setInt(game::keys::kIsFirstTime, 1);
    }

    std::string selectedName() const {
        const engine::UiControl* s = ui.selected();
        return s ? s->gameObject().name() : "";
    }
    // From a fresh selection (the first key press), the arrow presses that reach `name`.
    bool tryPath(const std::vector<Step>& path, const std::string& name) {
        ui.clearSelection();
        if (!ui.navigate(0, -1)) return false;
        for (const Step& s : path) ui.navigate(s[0], s[1]);
        return selectedName() == name;
    }
    bool search(std::vector<Step>& path, const std::string& name, size_t depth) {
        if (tryPath(path, name)) return true;
        if (path.size() == depth) return false;
        for (const Step& s : kDirections) {
            path.push_back(s);
            if (search(path, name, depth)) return true;
            path.pop_back();
        }
        return false;
    }
    // Moves the selection to `name` with at most four arrow presses and presses Return.
    void press(const std::string& name) {
        std::vector<Step> path;
        ASSERT_TRUE(search(path, name, 4)) << name << " cannot be reached with the arrows";
        ASSERT_TRUE(ui.submit()) << name;
        world.advanceFrames(1);
    }
};

TEST_F(Keyboard, TakesAPlayerFromTheTitleIntoALevel) {
    ASSERT_TRUE(world.scenes().loadNow(game::scenes::kMainMenu));
    world.advanceFrames(2);
    press("ClaimButton");
    press("CloseRewardButton");
    press("CloseCalendarButton");
    // The first press lands on PLAY.
    ui.clearSelection();
    ui.navigate(0, -1);
    EXPECT_EQ(selectedName(), "PlayButton");
    press("PlayButton");
    press("NextRobotButton");
    press("PrevRobotButton");
    press("NextButton");
    press("ModeCard2");
    press("SelectModeButton");
    press("AirCard1");
    press("SelectAirButton");
    press("Level1");
    press("PlayLevelButton");
    world.advanceFrames(engine::SceneManager::kAsyncFrames + 1);
    ASSERT_NE(game::GameManager::instance.get(), nullptr);
    EXPECT_EQ(game::GameManager::instance->mode, 2);
    EXPECT_EQ(game::GameManager::instance->airmode, 1);
}

TEST_F(Keyboard, WorksTheConsentDialogTheShopAndTheTaskList) {
    world.prefs().setInt(game::keys::kIsFirstTime, 0);
    ASSERT_TRUE(world.scenes().loadNow(content::kConsentScene));
    world.advanceFrames(1);
    press("YesButton");
    world.advanceFrames(1);
    EXPECT_EQ(world.scenes().active().name(), game::scenes::kMainMenu);
    world.prefs().setInt(game::keys::kTotalGolds, 6000);
    ASSERT_TRUE(world.scenes().loadNow(game::scenes::kCarShop));
    world.advanceFrames(2);
    press("NextRobotButton");
    press("UnlockButton");
    press("YesButton");
    EXPECT_EQ(world.prefs().getInt("v1"), 1);
    EXPECT_EQ(world.prefs().getInt(game::keys::kTotalGolds), 1000);
    ASSERT_TRUE(world.scenes().loadNow(game::scenes::kLevelSelection));
    world.advanceFrames(2);
    press("Task1");
    world.advanceFrames(engine::SceneManager::kAsyncFrames + 1);
    EXPECT_NE(game::GameManager::instance.get(), nullptr);
}

}  // namespace
