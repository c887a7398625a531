// The robot panel (browsing, locks and buying with coins), the task list and the simple
// title screen, each on a small scene of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "game/GameTypes.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TaskSelection.h"
#include "game/menus/VehicleSelection.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using game::VehicleSelection;
namespace keys = game::keys;
namespace kit = content::kit;

// The scene builder runs build on each load, so panel and balance are null until a test calls
// open, and afterwards they belong to the scene loaded last.
class RobotPanel : public ::testing::Test {
  protected:
    engine::World world;
    VehicleSelection* panel = nullptr;
    engine::Text* balance = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        world.scenes().add("MainMenu", -1, [this](engine::Scene& scene) { build(scene); });
    }
    void build(engine::Scene& scene) {
        // The preferences component lives in the same scene as the panel. One test reaches it
        // through its static instance to change the balance behind the panel's back.
        kit::root(scene, "Prefs").addComponent<game::playerPreferenceManagerScript>();
        GameObject& root = kit::root(scene, "Robots");
        panel = &root.addComponent<VehicleSelection>();
        // Both lists share the robot's index: entry 1 of vehicles and entry 1 of robotPowers are
        // shown together when vIndex is 1.
        for (int i = 0; i < VehicleSelection::kRobots; ++i) {
            panel->vehicles.emplace_back(&kit::object(root, "Robot" + std::to_string(i)));
            panel->robotPowers.emplace_back(&kit::object(root, "Powers" + std::to_string(i)));
        }
        // Robot 0 is free and has no price, so label i belongs to robot i + 1: "Price1" sits at
        // index 0 and goes with robot 1.
        for (int i = 0; i < 2; ++i) {
            panel->UnlockLable.emplace_back(&kit::object(root, "Price" + std::to_string(i + 1)));
        }
        // These objects start hidden, so a later check that one is shown proves the panel turned
        // it on.
        panel->vlockImages = &kit::object(root, "Lock", {}, false);
        panel->unlockBtns = &kit::object(root, "Unlock", {}, false);
        panel->NextBtn = &kit::object(root, "Next", {}, false);
        panel->unlockDialogue = &kit::object(root, "Confirm", {}, false);
        panel->NoUnlockLevelDialogue = &kit::object(root, "TooFew", {}, false);
        balance = &kit::text(root, "Coins", "", {0, 0});
        panel->Coin.emplace_back(balance);
    }
    // The coins are stored before the load so that the panel starts with them, and two frames let
    // it settle. A failed assertion in here ends only open, not the test that called it.
    void open(int coins) {
        world.prefs().setInt(keys::kTotalGolds, coins);
        ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
        world.advanceFrames(2);
    }
    int coins() { return world.prefs().getInt(keys::kTotalGolds); }
    static bool shown(const VehicleSelection::ObjectRef& o) { return o->activeSelf(); }
    // Gives the index of the robot on show, or -1 when none is. The last match wins, so robots 0
    // and 2 both showing would give 2.
    int preview() {
        int n = -1;
        for (int i = 0; i < 3; ++i) n = shown(panel->vehicles[i]) ? i : n;
        return n;
    }
};

TEST_F(RobotPanel, BrowsingWrapsAroundAndShowsLocksLabelsAndTheWayOn) {
    open(0);
    world.advanceSeconds(1.1);  // the scene's previews are hidden, the current one comes back
    EXPECT_EQ(preview(), 0);
    EXPECT_TRUE(shown(panel->NextBtn));
    // The panel writes a space before the number, and the comparison has to include it.
    EXPECT_EQ(balance->text, " 0");
    struct Step {
        const char* button;
        int robot;
        bool locked;
        int label;  // -1: none
    };
    // Each row starts where the row before it ended, so the order matters. With three robots,
    // right from 2 wraps to 0 and left from 0 wraps to 2. The label is an index into UnlockLable,
    // one less than the robot; -1 matches no index, so both labels must be hidden for the free
    // robot.
    const Step steps[] = {{"right", 1, true, 0}, {"right", 2, true, 1}, {"right", 0, false, -1},
                          {"left", 2, true, 1},  {"left", 1, true, 0},  {"left", 0, false, -1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.robot));
        panel->ButtonClick(s.button);
        world.advanceFrames(2);
        EXPECT_EQ(panel->vIndex, s.robot);
        EXPECT_EQ(preview(), s.robot);
        EXPECT_EQ(world.prefs().getInt(keys::kVehicleIndex), s.robot) << "stored even when locked";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(panel->robotPowers[i]), i == s.robot);
        EXPECT_EQ(shown(panel->vlockImages), s.locked);
        EXPECT_EQ(shown(panel->unlockBtns), s.locked);
        // The way on is the opposite of the lock: a robot that is not owned can be looked at but
        // not taken further.
        EXPECT_EQ(shown(panel->NextBtn), !s.locked);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(shown(panel->UnlockLable[i]), i == s.label);
    }
    // The last step ended on robot 0, so an unknown button name must leave the index there.
    panel->ButtonClick("sideways");
    EXPECT_EQ(panel->vIndex, 0);
}

TEST_F(RobotPanel, EveryLoadOfTheMenuStartsOnTheFreeRobot) {
    open(0);
    panel->ButtonClick("right");
    // The press stored index 1, and preferences outlive a load. Reading 0 afterwards therefore
    // means the new panel wrote the stored choice back, and a locked robot left on show last time
    // is not carried into the next visit.
    open(0);
    EXPECT_EQ(panel->vIndex, 0);
    EXPECT_EQ(world.prefs().getInt(keys::kVehicleIndex), 0);
}

TEST_F(RobotPanel, BuyingChargesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int robot;
        int balance;
        bool bought;
        int after;
    };
    // The rows sit on both sides of each price. Robot 1 costs 5000, so 5000 coins buy it and leave
    // 0 while 4999 do not. Robot 2 costs 10000, so 9999 fall short and 12500 leave 2500.
    const Case cases[] = {
        {1, 5000, true, 0}, {1, 4999, false, 4999}, {2, 9999, false, 9999}, {2, 12500, true, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE("robot " + std::to_string(c.robot) + " with " + std::to_string(c.balance));
        // All cases share one world, and a purchase is kept in the preferences. Without this,
        // robot 1 would still be owned in the second case. It has to come before open, which
        // stores the coins.
        world.prefs().deleteAll();
        open(c.balance);
        // Every load starts on robot 0, so the robot's number is also the number of presses needed
        // to reach it.
        for (int i = 0; i < c.robot; ++i) panel->ButtonClick("right");
        panel->ButtonClick("unlock");
        // Unlock only chooses between the two dialogs by comparing balance and price; the coins go
        // when "yes" is pressed.
        EXPECT_EQ(shown(panel->unlockDialogue), c.bought);
        EXPECT_EQ(shown(panel->NoUnlockLevelDialogue), !c.bought);
        if (c.bought)
            panel->ButtonClick("yes");
        else
            panel->ButtonClick("no");
        world.advanceFrames(2);
        EXPECT_EQ(world.prefs().getInt(keys::vehicleBoughtKey(c.robot)), c.bought ? 1 : 0);
        EXPECT_EQ(coins(), c.after);
        EXPECT_EQ(balance->text, " " + std::to_string(c.after));
        // Buying opens the way on for the robot already on show, with no browsing away and back.
        EXPECT_EQ(shown(panel->NextBtn), c.bought);
        EXPECT_FALSE(shown(panel->unlockDialogue));
        EXPECT_FALSE(shown(panel->NoUnlockLevelDialogue));
        for (int i = 0; i < 2; ++i) {
            // A refused robot keeps its price: for robot 2 that is label 1. Once a robot is
            // bought, neither label is left.
            EXPECT_EQ(shown(panel->UnlockLable[i]), !c.bought && i == c.robot - 1);
        }
    }
}

TEST_F(RobotPanel, YesChargesOnceOnlyFromTheOpenDialogAndNeverBelowZero) {
    open(20000);
    panel->ButtonClick("right");
    engine::LogCapture log;
    panel->ButtonClick("yes");  // no dialog open
    EXPECT_EQ(coins(), 20000);
    EXPECT_EQ(world.prefs().getInt("v1"), 0);

    panel->ButtonClick("unlock");
    panel->ButtonClick("yes");
    panel->ButtonClick("yes");  // the dialog has closed with the first
    // Two presses of "yes" take the price once: 20000 - 5000 = 15000.
    EXPECT_EQ(coins(), 15000);
    panel->ButtonClick("unlock");  // an owned robot: the dialog opens but buys nothing
    panel->ButtonClick("yes");
    EXPECT_EQ(coins(), 15000);
    // One warning for each "yes" that bought nothing: with no dialog open, after the dialog had
    // closed, and for the robot already owned.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3);

    // The balance drops while the dialog is open: the second check refuses.
    panel->ButtonClick("right");
    panel->ButtonClick("unlock");
    ASSERT_TRUE(shown(panel->unlockDialogue));
    // SetTotalGolds adds its argument to the balance instead of replacing it: 15000 - 6000 = 9000,
    // which no longer covers the 10000 that was enough when the dialog opened.
    game::playerPreferenceManagerScript::instance->SetTotalGolds(-6000);
    panel->ButtonClick("yes");
    EXPECT_EQ(coins(), 9000);
    EXPECT_EQ(world.prefs().getInt("v2"), 0);
    EXPECT_TRUE(shown(panel->NoUnlockLevelDialogue));
    EXPECT_FALSE(shown(panel->unlockDialogue));
}

// The task list and the simple title screen load their scenes through a loading dialog.
class LoadingScreens : public ::testing::Test {
  protected:
    engine::World world;
    game::TaskSelection* tasks = nullptr;
    game::MainMenu* title = nullptr;
    game::AdmobVantaAds_Multiple* ads = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        ads = &world.createObject("AdManager").addComponent<game::AdmobVantaAds_Multiple>();
        // The ad manager is created outside the scenes and has to outlive their loads, because its
        // call counts are read after scenes have changed.
        ads->persistAcrossScenes = true;
        world.dontDestroyOnLoad(ads->gameObject());
        world.scenes().add("LevelSelection", -1, [this](engine::Scene& scene) {
            GameObject& root = kit::root(scene, "Tasks");
            tasks = &root.addComponent<game::TaskSelection>();
            for (int i = 0; i < 6; ++i) {
                // The button shows i + 1 but passes i to TaskButtonPress, so the one labelled 5
                // asks for level index 4.
                auto& b = kit::button(root, "Task" + std::to_string(i), std::to_string(i + 1),
                                      {0, 0}, *tasks, "TaskButtonPress", i);
                // Every button starts locked, so one that can be pressed later was opened by the
                // task list itself.
                b.interactable = false;
                tasks->LevelButtons.emplace_back(&b.gameObject());
            }
            tasks->LoadingDialog = &kit::object(root, "Loading", {}, false);
            tasks->LoadingImage = &kit::image(*tasks->LoadingDialog, "Bar", "", {0, 0}, {9, 9});
            // A starting fill that is neither empty nor full lets the tests tell a bar that moved
            // from one that nobody touched.
            tasks->LoadingImage->setFillAmount(0.25f);
        });
        world.scenes().add("Title", -1, [this](engine::Scene& scene) {
            GameObject& root = kit::root(scene, "Title");
            title = &root.addComponent<game::MainMenu>();
            title->AllButtons = &kit::object(root, "Buttons");
            title->ExitDialog = &kit::object(root, "Exit", {}, false);
            title->LoadingDailog = &kit::object(root, "Loading", {}, false);
            title->LoadingImage = &kit::image(*title->LoadingDailog, "Bar", "", {0, 0}, {9, 9});
        });
        // Empty scenes are enough as targets, since the tests only ask which scene became active.
        for (const char* name : {"GamePlay", "MainMenu", "CarShop"}) {
            world.scenes().add(name, -1, [](engine::Scene&) {});
        }
    }
    void load(const char* scene) {
        ASSERT_TRUE(world.scenes().loadNow(scene));
        world.advanceFrames(1);
    }
    // Runs one frame more than kAsyncFrames, so a load that has already been started is complete
    // when the scene name is read.
    std::string finishLoad() {
        world.advanceFrames(engine::SceneManager::kAsyncFrames + 1);
        return world.scenes().active().name();
    }
    std::vector<bool> pressable() {
        std::vector<bool> out;
        for (auto& b : tasks->LevelButtons)
            out.push_back(b->getComponent<engine::Button>()->interactable);
        return out;
    }
};

TEST_F(LoadingScreens, TheTaskListOpensTheUnlockedClassicLevels) {
    load("LevelSelection");
    EXPECT_EQ(pressable(), (std::vector<bool>{true, false, false, false, false, false}));
    world.prefs().setInt(keys::kUnlockedLevels, 4);
    load("LevelSelection");
    // The stored number is the highest open index, not a count: 4 opens indexes 0 to 4, which is
    // five buttons. With nothing stored, only the first is open.
    EXPECT_EQ(pressable(), (std::vector<bool>{true, true, true, true, true, false}));
    // A number beyond the six buttons opens them all and goes no further.
    world.prefs().setInt(keys::kUnlockedLevels, 40);
    load("LevelSelection");
    EXPECT_EQ(pressable(), std::vector<bool>(6, true));
}

TEST_F(LoadingScreens, ATaskPressPlaysThatClassicLevel) {
    world.prefs().setInt(keys::kUnlockedLevels, 4);
    // Any mode other than 0 would do here; it shows that the press itself sets the mode back to 0.
    world.prefs().setInt(keys::kMode, 3);
    load("LevelSelection");
    // Index 4 is the last button open with 4 stored.
    ASSERT_TRUE(tasks->LevelButtons[4]->getComponent<engine::Button>()->press());
    EXPECT_EQ(world.prefs().getInt(keys::kSelectedLevel), 4);
    EXPECT_EQ(world.prefs().getInt(keys::kCurrentLevel), 4);
    EXPECT_EQ(world.prefs().getInt(keys::kMode), 0);
    EXPECT_TRUE(tasks->IsLoading);
    EXPECT_TRUE(tasks->LoadingDialog->activeSelf());
    EXPECT_EQ(ads->callCount("CallAdmob_Vanta_Interstitial"), 1);
    world.advanceFrames(2);
    EXPECT_GT(tasks->LoadingImage->fillAmount(), 0.0f);
    EXPECT_NE(tasks->LoadingImage->fillAmount(), 0.25f) << "the bar follows the load";
    EXPECT_EQ(finishLoad(), "GamePlay") << "\"Gameplay\" finds the level scene";

    // A number past the unlocked tasks is kept as given and plays nothing new.
    load("LevelSelection");
    tasks->TaskButtonPress(9);
    EXPECT_EQ(world.prefs().getInt(keys::kSelectedLevel), 9);
    EXPECT_EQ(world.prefs().getInt(keys::kCurrentLevel), 4);
}

TEST_F(LoadingScreens, BackFromTheTaskListLeavesTheBarWhereItWas) {
    load("LevelSelection");
    tasks->BackButtonMain();
    // Back shows the same dialog but leaves IsLoading false, and the bar keeps its starting 0.25
    // while the menu loads.
    EXPECT_FALSE(tasks->IsLoading);
    EXPECT_TRUE(tasks->LoadingDialog->activeSelf());
    world.advanceFrames(2);
    EXPECT_EQ(tasks->LoadingImage->fillAmount(), 0.25f);
    EXPECT_EQ(finishLoad(), "MainMenu");
}

TEST_F(LoadingScreens, TheTitleScreenLoadsTheListOrTheShopAndAsksBeforeQuitting) {
    load("Title");
    EXPECT_EQ(ads->callCount("CallAdmobBanner"), 1);
    title->OnPressExit();
    EXPECT_FALSE(title->AllButtons->activeSelf());
    EXPECT_TRUE(title->ExitDialog->activeSelf());
    title->OnExitNo();
    EXPECT_TRUE(title->AllButtons->activeSelf());
    EXPECT_FALSE(title->ExitDialog->activeSelf());

    title->PlayButton();
    EXPECT_TRUE(title->IsLoading);
    EXPECT_EQ(ads->callCount("CallAdmob_Vanta_Interstitial"), 1);
    // After two frames the load is still under way, so the bar must lie strictly between empty and
    // full.
    world.advanceFrames(2);
    EXPECT_GT(title->LoadingImage->fillAmount(), 0.0f);
    EXPECT_LT(title->LoadingImage->fillAmount(), 1.0f);
    EXPECT_EQ(finishLoad(), "LevelSelection");

    // PlayButton has left the title scene, so it is loaded again and title points to the new
    // component before the next button is tried.
    load("Title");
    title->CarShop();
    EXPECT_EQ(finishLoad(), "CarShop");
    load("Title");
    title->OnExitYes();
    // The world only records the wish to quit, which lets the test check it and carry on.
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
