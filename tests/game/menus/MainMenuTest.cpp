// The main menu's panels, mode cards and sub-choices, and the level list they hand over
// to, on a small menu scene: six level buttons on three pages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "game/GameTypes.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenuRotator.h"
#include "game/menus/MenuSoundToggle.h"
#include "game/menus/MianmenuUimanager.h"
#include "game/menus/SfxCheck.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using game::LevelSelection;
using game::MianmenuUimanager;
namespace keys = game::keys;
namespace kit = content::kit;

// The buttons are shared out evenly over the pages, two on each of three. The numbering in build
// and the expected lists of six values rely on that, so a change here must be carried over to
// them.
constexpr int kButtons = 6;

// SetUp loads the menu and runs one frame, so each test begins on a menu that has already started.
// Loading the scene again runs build again and replaces the pointers, while the preferences stay
// with the world.
class Menu : public ::testing::Test {
  protected:
    engine::World world;
    MianmenuUimanager* menu = nullptr;
    LevelSelection* list = nullptr;
    game::AdmobVantaAds_Multiple* ads = nullptr;
    // Counts the menu's loads, since its scene name is the same before and after a reload.
    int builds = 0;

    void SetUp() override {
        game::registerGameTypes();
        auto& clips = engine::AudioSystem::of(world).clips();
        // The menu and the level list have differently named clips, so a count by name shows which
        // of them made the sound.
        for (const char* clip : {"click", "click2", "pick", "page", "back"}) clips.add(clip, 0.1f);
        // The menu's buttons ask for these addresses by name; the link test expects to find them
        // again in the list of opened links.
        engine::Links::of(world).setAddress("developerPage", "https://example.org/dev");
        engine::Links::of(world).setAddress("crossPromotedGame", "market://details?id=other");
        world.scenes().add("MainMenu", -1, [this](engine::Scene& scene) { build(scene); });
        // An empty scene is enough as a target, because the tests look only at the name of the
        // active scene.
        world.scenes().add("GamePlay", -1, [](engine::Scene&) {});
        ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
        world.advanceFrames(1);
    }

    void build(engine::Scene& scene) {
        ++builds;
        // Made anew with the scene, so its call counts start from zero after a reload. The mode
        // test relies on this when it expects one interstitial in each round.
        ads = &kit::root(scene, "AdManager").addComponent<game::AdmobVantaAds_Multiple>();
        GameObject& root = kit::root(scene, "MenuManager");
        root.addComponent<engine::AudioSource>().playOnAwake = false;
        menu = &root.addComponent<MianmenuUimanager>();
        menu->ClickSound = "click";
        menu->ClickSound_2 = "click2";
        GameObject& canvas = kit::canvas(scene, "Canvas", 0, true);
        // These panels are made shown, so a panel found hidden after the start was hidden by the
        // menu's own code. The exit panel below is the one that starts hidden.
        auto panel = [&](const char* name) { return &kit::object(canvas, name); };
        menu->Mainmenu = panel("Title");
        menu->levelSelection = panel("Levels");
        menu->robotSelection = panel("Robots");
        menu->robotSelectionStore = panel("Store");
        menu->characterSelection = panel("Powers");
        menu->ModeSelection = panel("Modes");
        menu->AdvancedMode = panel("Advanced");
        menu->CustomSelection = panel("Air");
        menu->Exitpanel = &kit::object(canvas, "Exit", {}, false);
        auto frames = [&](GameObject& parent, int n) {
            std::vector<MianmenuUimanager::ObjectRef> out;
            for (int i = 0; i < n; ++i)
                out.emplace_back(&kit::object(parent, "Hover" + std::to_string(i)));
            return out;
        };
        // The lengths set the range of valid highlights: cards 0 to 4 here, and 0 to 2 for the air
        // and advanced choices.
        menu->SelectHover = frames(*menu->ModeSelection, 5);
        menu->Selectbtn = &kit::object(*menu->ModeSelection, "Select");
        menu->SelectairHover = frames(*menu->CustomSelection, 3);
        menu->Selectairbtn = &kit::object(*menu->CustomSelection, "Select");
        menu->SelectadvancedHover = frames(*menu->AdvancedMode, 3);
        menu->Selectaadvancedbtn = &kit::object(*menu->AdvancedMode, "Select");

        // The level list's controller stays shown while its panel comes and goes.
        GameObject& control = kit::root(scene, "LevelControl");
        control.addComponent<engine::AudioSource>().playOnAwake = false;
        list = &control.addComponent<LevelSelection>();
        list->ClickSound = "pick";
        list->ClickSound_2 = "page";
        // The back sound has an audio source of its own on a child object, apart from the one used
        // for picks and page turns.
        GameObject& back = kit::object(control, "Back");
        list->myAudio = &back.addComponent<engine::AudioSource>();
        list->myAudio->clip = "back";
        list->myAudio->playOnAwake = false;
        for (int page = 0; page < LevelSelection::kPages; ++page) {
            GameObject& bag = kit::object(*menu->levelSelection, "Page" + std::to_string(page));
            list->levelbags.emplace_back(&bag);
            for (int i = 0; i < kButtons / LevelSelection::kPages; ++i) {
                // Levels count from 1 across the pages: the second button on the last page is 2 *
                // 2 + 1 + 1 = 6. The lists filled below are indexed from 0, so level 6 is entry 5.
                const int level = page * 2 + i + 1;
                auto& b = kit::button(bag, "Level" + std::to_string(level), std::to_string(level),
                                      {0, 0}, *list, "SelectLevel", level);
                list->levelBtns.emplace_back(&b.gameObject());
                // Child 0 is the label that the kit gave the button. The hover and current marks
                // are added to the same button afterwards, so they come behind it.
                list->BtnText.emplace_back(&b.gameObject().transform().child(0).gameObject());
                list->BtnHover.emplace_back(&kit::object(b.gameObject(), "Hover"));
                list->BtnCurrent.emplace_back(&kit::object(b.gameObject(), "Current", {}, false));
            }
        }
        list->Selectbtn = &kit::object(*menu->levelSelection, "Play");
        list->leftbtn = &kit::button(*menu->levelSelection, "Left", "<", {0, 0}, *list, "Left");
        // Normal levels and free mode each have a dialog with its own bar, so a test can see that
        // the right one is used.
        list->LoadingDailog = &kit::object(canvas, "Loading", {}, false);
        list->LoadingFiller = &kit::image(*list->LoadingDailog, "Bar", "", {0, 0}, {100, 10});
        list->LoadingDailog_freemode = &kit::object(canvas, "FreeLoading", {}, false);
        list->LoadingFiller_freemode =
            &kit::image(*list->LoadingDailog_freemode, "Bar", "", {0, 0}, {100, 10});
        for (auto* bar : {list->LoadingFiller.get(), list->LoadingFiller_freemode.get()}) {
            // The bars start empty, so any filling seen later comes from a load.
            bar->type = engine::ImageType::Filled;
            bar->setFillAmount(0);
        }
    }

    int clicks(const char* clip) {
        // The cast to a reference throws if the world's device is of another type, so a wrong
        // setup cannot pass as a count of zero.
        auto& device =
            dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::of(world).device());
        return device.count(engine::AudioEvent::Kind::OneShot, clip);
    }
    static bool shown(const MianmenuUimanager::ObjectRef& o) { return o->activeSelf(); }
    // The order of the result is title, robots, modes, air, advanced, levels, and the expected
    // lists must follow it. The store and power panels are not included.
    std::vector<bool> panels() {
        std::vector<bool> out;
        for (auto* p : {&menu->Mainmenu, &menu->robotSelection, &menu->ModeSelection,
                        &menu->CustomSelection, &menu->AdvancedMode, &menu->levelSelection}) {
            out.push_back(shown(*p));
        }
        return out;
    }
    std::vector<bool> playable() {
        std::vector<bool> out;
        for (auto& b : list->levelBtns)
            out.push_back(b->getComponent<engine::Button>()->interactable);
        return out;
    }
    // Tells a key that was never written from a stored 0, which is itself a valid mode and level
    // index.
    std::optional<int> pref(const char* key) {
        if (!world.prefs().hasKey(key)) return std::nullopt;
        return world.prefs().getInt(key);
    }
};

// The first frame plays one click and reports one event, but asks for no banner yet. The request
// comes within the next second and is not repeated in the three after it.
TEST_F(Menu, OpensOnTheTitleWithOneClickThenAsksForABannerAndReportsTheMenu) {
    EXPECT_EQ(panels(), (std::vector<bool>{true, false, false, true, false, false}))
        << "title shown; the air panel keeps its state";
    EXPECT_EQ(clicks("click"), 1);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(MianmenuUimanager::instance.get(), menu);
    ASSERT_EQ(engine::Analytics::of(world).events().size(), 1u);
    EXPECT_EQ(engine::Analytics::of(world).events()[0].name, "MainMenu");
    EXPECT_EQ(ads->callCount("CallAdmobBanner"), 0);
    world.advanceSeconds(1.0);
    EXPECT_EQ(ads->callCount("CallAdmobBanner"), 1);
    world.advanceSeconds(3.0);
    EXPECT_EQ(ads->callCount("CallAdmobBanner"), 1);
}

// The volume is checked straight after the load, before any frame has run, while the time scale is
// checked after the first frame. The menu must therefore start even though time stands still.
TEST_F(Menu, ALevelLeftMutedAndStoppedIsHeardAndRunsAgainInTheMenu) {
    world.setListenerVolume(0);
    world.time().setTimeScale(0);
    ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
    EXPECT_EQ(world.listenerVolume(), 1.0f);
    world.advanceFrames(1);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// Each mode from the title panel: the robot panel (with an interstitial), the mode panel,
// a highlighted card and its confirm, then a sub-choice where the mode has one.
struct ModeCase {
    // The card is the index given to SelectMode_Hover, and the stored mode is the number expected
    // under the mode key. An empty air or advanced value means that the key must be absent.
    int card;
    int subChoice;  // -1: none
    int storedMode;
    std::optional<int> air, advanced;
    bool levelList;  // else free mode's loading
};

// Takes the five cards through the same steps as a player. Cards 2 and 3 pass through a second
// panel, 0 to 3 end at the level list, and 4 goes straight on to loading the game.
TEST_F(Menu, EveryModeCardLeadsToItsLevelListOrFreePlay) {
    const ModeCase cases[] = {
        {0, -1, 0, {}, {}, true}, {1, -1, 1, {}, {}, true},  {2, 1, 2, 1, {}, true},
        {3, 2, 3, {}, 2, true},   {4, -1, 4, {}, {}, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card));
        // Without this, keys stored for the previous card would still be there and the checks for
        // absent keys would fail. It comes before the load so that the menu starts with an empty
        // store.
        world.prefs().deleteAll();
        ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
        world.advanceFrames(1);
        menu->Robot_Selection();
        EXPECT_TRUE(shown(menu->robotSelection));
        EXPECT_EQ(ads->callCount("CallAdmob_Vanta_Interstitial"), 1);
        menu->Mode_Selection();
        EXPECT_FALSE(shown(menu->Selectbtn)) << "nothing to confirm before a card is picked";
        menu->SelectMode_Hover(c.card);
        EXPECT_TRUE(shown(menu->Selectbtn));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(menu->SelectHover[i]), i == c.card);
        menu->SelectMode();
        // The two sub-panels differ in when the mode is stored: air writes it on opening, advanced
        // not before its own confirm. Backing out of them therefore leaves different values
        // behind.
        if (c.card == 2) {
            EXPECT_TRUE(shown(menu->CustomSelection));
            EXPECT_EQ(pref(keys::kMode), 2) << "stored as the air panel opens";
            menu->airMode_Hover(c.subChoice);
            menu->SelectAirMode();
        } else if (c.card == 3) {
            EXPECT_TRUE(shown(menu->AdvancedMode));
            EXPECT_EQ(pref(keys::kMode), std::nullopt) << "stored only with the sub-choice";
            menu->AdvancedMode_Hover(c.subChoice);
            menu->SelectAdvancedMode();
        }
        EXPECT_EQ(pref(keys::kMode), c.storedMode);
        EXPECT_EQ(pref(keys::kAir), c.air);
        EXPECT_EQ(pref(keys::kAdvanced), c.advanced);
        EXPECT_EQ(shown(menu->levelSelection), c.levelList);
        if (c.levelList) {
            // With an empty store the unlocked level counts as 0, so just the first button can be
            // pressed.
            EXPECT_EQ(playable(), (std::vector<bool>{true, false, false, false, false, false}));
            // Ends the round for cards 0 to 3; what follows is for free mode alone.
            continue;
        }
        EXPECT_TRUE(shown(menu->ModeSelection)) << "under the free mode's loading dialog";
        EXPECT_TRUE(list->LoadingDailog_freemode->activeSelf());
        // The second interstitial belongs to the start of loading; the first came with the robot
        // panel.
        EXPECT_EQ(ads->callCount("CallAdmob_Vanta_Interstitial"), 2);
        for (const auto& m : game::kModeKeys) {
            // A mode may have no key for its current level, so the pointer is tested before use.
            // Free play must leave the current level of the other modes unwritten.
            if (m.currentLevelKey) {
                EXPECT_FALSE(world.prefs().hasKey(m.currentLevelKey));
            }
        }
        // The load is spread over kAsyncFrames frames; one more makes sure that the new scene is
        // the active one.
        world.advanceFrames(engine::SceneManager::kAsyncFrames + 1);
        EXPECT_EQ(world.scenes().active().name(), "GamePlay");
    }
}

// Goes back and forth between the panels and checks that confirm buttons, the stored mode and the
// click count agree with the highlights made so far.
TEST_F(Menu, CardsAndConfirmButtonsFollowTheirHighlights) {
    menu->AdvancedMode_Hover(1);
    menu->Mode_Selection();
    EXPECT_TRUE(shown(menu->Selectaadvancedbtn)) << "the mode panel leaves the advanced one";
    EXPECT_FALSE(shown(menu->Selectairbtn));
    // Backing out of the air panel keeps the air mode stored.
    menu->SelectMode_Hover(2);
    menu->SelectMode();
    menu->Mode_Selection();
    EXPECT_EQ(pref(keys::kMode), 2);
    // The two accepted highlights, advanced 1 and card 2, made one click each; the confirm and the
    // panel changes do not use this clip.
    EXPECT_EQ(clicks("click2"), 2);

    // A highlight outside its list changes nothing and says so.
    engine::LogCapture log;
    // Card 7 is past the five cards and -1 is below the air list. Both are refused with a warning,
    // without a click and without moving the earlier choice.
    menu->SelectMode_Hover(7);
    menu->airMode_Hover(-1);
    EXPECT_EQ(menu->modenumber, 2);
    EXPECT_EQ(menu->advancednumber, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(clicks("click2"), 2);
}

// Classic_Mode makes one click, and the count must then stand still through the way back, the exit
// panel and the final yes.
TEST_F(Menu, TheExitPanelAndTheWayBackAreSilentAndYesQuits) {
    const int before = clicks("click");
    menu->Classic_Mode(0);
    EXPECT_EQ(clicks("click"), before + 1);
    menu->Level_Selection_2();
    menu->ExitGame();
    EXPECT_TRUE(shown(menu->Exitpanel));
    menu->close();
    // Opens the panel by a second method after close, and it must end up shown in the same way as
    // with ExitGame, over the title.
    menu->showexitpanel();
    EXPECT_TRUE(shown(menu->Exitpanel));
    EXPECT_EQ(panels()[0], true);
    // Showing the panel must not end the program by itself; the request is made by ExitYes.
    EXPECT_FALSE(world.quitRequested());
    menu->ExitYes();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(clicks("click"), before + 1);
}

// Six requests give four opened links, in the order of the calls. The address with a script scheme
// and the one that starts with a dash leave no entry.
TEST_F(Menu, LinksOpenOnlyWhatTheLinkRulesAccept) {
    menu->MoreBtn();
    menu->Rateus();
    menu->AdBtn();
    menu->MoreGames("https://example.org/more");
    menu->MoreGames("javascript:alert(1)");
    menu->MoreGames("-https://example.org");
    EXPECT_EQ(engine::Links::of(world).opened(),
              (std::vector<std::string>{"https://example.org/dev", engine::storePageUrl(),
                                        "market://details?id=other", "https://example.org/more"}));
}

TEST_F(Menu, EachModeListOpensUpToItsUnlockedLevel) {
    struct Case {
        int mode;
        int unlocked;
        int current;  // marked when it is playable
    };
    // Unlocked and current are indices from 0. In the first case buttons 0 to 2 open and 1 is
    // marked. In the second the current level 3 is still locked, so no mark appears. In the last,
    // 49 is far beyond the six buttons and simply opens them all.
    const Case cases[] = {{0, 2, 1}, {1, 0, 3}, {2, 4, 4}, {3, 49, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        world.prefs().setInt(*game::unlockedLevelKey(c.mode), c.unlocked);
        world.prefs().setInt(*game::currentLevelKey(c.mode), c.current);
        // Starts at -1, a value that no case expects, so a missing read would be noticed.
        int read = -1;
        if (c.mode == 0) {
            list->UnlockLevels();
            read = list->unlocklevels;
        } else if (c.mode == 1) {
            list->UnlockLevels_TankMode();
            read = list->unlocklevels_Companion;
        } else if (c.mode == 2) {
            list->UnlockLevels_Air();
            // Air mode reads its unlocked level into the same field as advanced mode does, so the
            // field holds the value of whichever list was opened last.
            read = list->unlocklevels_advanced;
        } else {
            list->UnlockLevels_Advanced();
            read = list->unlocklevels_advanced;
        }
        EXPECT_EQ(read, c.unlocked);
        for (int i = 0; i < kButtons; ++i) {
            EXPECT_EQ(playable()[i], i <= c.unlocked);
            EXPECT_EQ(list->BtnText[i]->activeSelf(), i <= c.unlocked);
            EXPECT_EQ(list->BtnCurrent[i]->activeSelf(), i == c.current && c.current <= c.unlocked);
        }
    }
}

// Paging stops at both ends without wrapping. Left on the first page is ignored and silent, and
// the third Right finds no page to turn to, so three calls give two clicks.
TEST_F(Menu, PagesTurnWithinThreeAndTheLeftButtonStaysOnceUsed) {
    auto page = [&] {
        // Stays -1 if no page is shown, which matches none of the expected values.
        int shownPage = -1;
        for (int i = 0; i < 3; ++i) {
            if (list->levelbags[i]->activeSelf()) shownPage = i;
        }
        return shownPage;
    };
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(list->leftbtn->interactable);
    list->Left();
    EXPECT_EQ(clicks("page"), 0);
    list->Right();
    list->Right();
    list->Right();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(clicks("page"), 2);
    list->Left();
    list->Left();
    EXPECT_EQ(page(), 0);
    // The button began disabled on this same page, so its state does not follow the page number:
    // once enabled, it remains so.
    EXPECT_TRUE(list->leftbtn->interactable);
}

// Level 3 is stored as index 2, and only under the key of the stored mode. Modes 4 and 9 have no
// such key here, so the pick still highlights its button but writes none of the four.
TEST_F(Menu, APickIsStoredAsTheModesCurrentLevel) {
    const char* const currentKeys[] = {keys::kCurrentLevel, keys::kCurrentLevelTankMode,
                                       keys::kCurrentLevelAir, keys::kCurrentLevelAdvanced};
    for (int mode : {0, 1, 2, 3, 4, 9}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // Clears the previous mode's pick, which would otherwise show up under its key in this
        // round.
        world.prefs().deleteAll();
        world.prefs().setInt(keys::kMode, mode);
        list->SelectLevel(3);
        EXPECT_TRUE(list->Selectbtn->activeSelf());
        for (int i = 0; i < kButtons; ++i) EXPECT_EQ(list->BtnHover[i]->activeSelf(), i == 2);
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(pref(currentKeys[m]), m == mode ? std::optional<int>(2) : std::nullopt);
        }
    }
    engine::LogCapture log;
    // Level 7 is one past the last button and 0 is one before the first. Each gives a warning, and
    // the highlight stays on level 3.
    list->SelectLevel(kButtons + 1);
    list->SelectLevel(0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(list->BtnHover[2]->activeSelf());
}

// Follows the bar frame by frame during the load. It may pause but not fall back, and free mode's
// bar must not move with it.
TEST_F(Menu, PlayingLoadsTheLevelBehindItsOwnDialogAndBar) {
    list->SelectLevel(1);
    list->PlayLevel();
    EXPECT_TRUE(list->LoadingDailog->activeSelf());
    EXPECT_EQ(ads->callCount("CallAdmob_Vanta_Interstitial"), 1);
    float last = 0;
    // Stops before the load is complete, while the menu that owns the list and its bar is still
    // the active scene.
    for (int frame = 0; frame < engine::SceneManager::kAsyncFrames - 1; ++frame) {
        world.advanceFrames(1);
        EXPECT_GE(list->LoadingFiller->fillAmount(), last);
        last = list->LoadingFiller->fillAmount();
    }
    // A bar that never moved would also satisfy the check in the loop, so this one asks for real
    // progress.
    EXPECT_GT(last, 0.0f);
    EXPECT_EQ(list->LoadingFiller_freemode->fillAmount(), 0.0f);
    // Together with the frames above this makes kAsyncFrames + 1, the same wait as for the other
    // loads.
    world.advanceFrames(2);
    EXPECT_EQ(world.scenes().active().name(), "GamePlay");
}

TEST_F(Menu, BackToTheMenuLoadsItAfresh) {
    list->BackToMenu();
    world.advanceFrames(engine::SceneManager::kAsyncFrames + 1);
    EXPECT_EQ(world.scenes().active().name(), "MainMenu");
    // The active scene is called MainMenu in either case, so the second build is the proof that it
    // was really loaded again.
    EXPECT_EQ(builds, 2);
}

// One second of turning stays well below 180 degrees, so the Euler angle can be compared directly
// without wrapping. The tolerance leaves room for the starting frame, which does not turn.
TEST(MainMenuRotator, TurnsEightyOneDegreesASecondAboutItsOwnZ) {
    engine::World world;
    game::registerGameTypes();
    GameObject& backdrop = world.createObject("Backdrop");
    backdrop.addComponent<game::MainMenuRotator>();
    world.advanceSeconds(1.0);
    const engine::Vec3 euler = backdrop.transform().localEulerAngles();
    EXPECT_NEAR(euler.z, 81.0f, 1.5f);  // the first frame only starts it
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
}

}  // namespace

namespace {

// Covers both ways the switch acts: Toggle starts or stops the music at once, and the stored value
// decides whether it plays after the next load.
TEST(MenuSoundToggle, TheMusicSwitchIsKeptAndPlaysTheGatedMusicFromTheNextLoadOn) {
    engine::World world;
    game::registerGameTypes();
    engine::AudioSystem::of(world).clips().add("menu_music", 2.0f);
    game::MenuSoundToggle* toggle = nullptr;
    engine::AudioSource* music = nullptr;
    world.scenes().add("MainMenu", -1, [&](engine::Scene& scene) {
        GameObject& player = kit::root(scene, "Music");
        music = &player.addComponent<engine::AudioSource>();
        music->clip = "menu_music";
        // The source must not start by itself, or the music would play on a fresh install whatever
        // the switch says. SfxCheck on the same object is left to start it.
        music->playOnAwake = false;
        player.addComponent<game::SfxCheck>();
        toggle = &kit::root(scene, "Toggle").addComponent<game::MenuSoundToggle>();
        toggle->music = music;
        toggle->label = &kit::text(toggle->gameObject(), "Label", "", {0, 0});
    });
    ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
    world.advanceFrames(1);
    EXPECT_FALSE(music->isPlaying()) << "off on a fresh install";
    EXPECT_EQ(toggle->label->text, game::MenuSoundToggle::kOff);
    toggle->Toggle();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(toggle->label->text, game::MenuSoundToggle::kOn);
    // Builds a new source and a new toggle, and the pointers now refer to those. Music and label
    // can be on only because the value was stored.
    ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
    world.advanceFrames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(toggle->label->text, game::MenuSoundToggle::kOn);
    toggle->Toggle();
    EXPECT_FALSE(music->isPlaying());
    // Switching off leaves a stored 0, the value that the next load will find.
    EXPECT_EQ(world.prefs().getInt(game::keys::kSFXPlayerActive), 0);
}

}  // namespace
