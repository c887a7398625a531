// The "GamePlay" scene's content and data tables, its button wiring, and the run report of
// the program started on it.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/DataTables.h"
#include "game/forms/DragonFlyController.h"
#include "game/session/GamePlayFixture.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyMap.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;
namespace fs = std::filesystem;

using testsupport::TempDir;

// Neighbouring levels may have equal times and targets but may never drop. A table with the same
// target throughout would satisfy that, so the last target must also be strictly above the first.
TEST(GamePlayData, LevelsFormAProgressionAndTheFirstFiveExplainThemselves) {
    const content::DataTables data =
        content::DataTables::load(content::DataTables::defaultDirectory());
    // Fatal, since the loops below index the table directly and front() and back() need at least
    // one entry.
    ASSERT_EQ(data.levels.size(), static_cast<size_t>(game::kLevelsPerMode));
    for (size_t i = 1; i < data.levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(data.levels[i].time, data.levels[i - 1].time);
        EXPECT_GE(data.levels[i].pointsToWin, data.levels[i - 1].pointsToWin);
        EXPECT_FALSE(data.levels[i].freemode.empty());
    }
    EXPECT_GT(data.levels.back().pointsToWin, data.levels.front().pointsToWin);
    // Their first wave starts when the player closes the objective box.
    for (size_t i = 0; i <= 4; ++i) {
        EXPECT_TRUE(data.levels[i].showtext) << i;
        EXPECT_FALSE(data.levels[i].message.empty()) << i;
    }
    // The rule holds for the whole table, not just the first five: a level that shows its text
    // needs a message, while one that does not may leave it empty.
    for (const auto& level : data.levels) {
        if (level.showtext) {
            EXPECT_FALSE(level.message.empty());
        }
    }
}

// Each row damages one table in its own copy of the data directory, then loads the tables and
// registers the templates. The result must be a DataError that names both the damaged file and the
// problem, so that someone editing the data can find the mistake.
TEST(GamePlayData, BrokenTablesAreReportedWithTheirFile) {
    const fs::path source = content::DataTables::defaultDirectory();
    struct Row {
        const char* name;
        const char* file;
        // Works on the parsed document of the row's file alone; the other tables stay as shipped,
        // so the error can come only from this edit.
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    };
    const Row rows[] = {
        {"too few levels", "levels.json", [](auto& j) { j["levels"].erase(0); }, "50 entries"},
        {"no time", "levels.json", [](auto& j) { j["levels"][3].erase("time"); },
         "'time' is missing"},
        {"zero target", "levels.json", [](auto& j) { j["levels"][0]["pointsToWin"] = 0; },
         "pointsToWin"},
        {"too few spawn points", "session.json",
         [](auto& j) {
             // Leaves two points. The required number is alwaysActiveEnemies + 2, so two are too
             // few as soon as one enemy is to be kept active.
             j["spawnPoints"] = nlohmann::json::array({{0, 0, 0}, {1, 0, 0}});
         },
         "alwaysActiveEnemies + 2"},
        {"no voice lines", "session.json",
         [](auto& j) { j["voiceOverLines"] = nlohmann::json::array(); }, "voiceOverLines"},
        {"no start points", "session.json",
         [](auto& j) { j["startPoints"] = nlohmann::json::array(); }, "startPoints"},
        // A level cannot be played without its enemies.
        {"no robots", "enemies.json", [](auto& j) { j["robots"] = nlohmann::json::object(); },
         "needs the enemy kind 'EnemyRobotSoldier'"},
        {"a flyer missing", "enemies.json", [](auto& j) { j["cars"].erase("FlyingEnemyHawk"); },
         "needs the enemy kind 'FlyingEnemyHawk'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new directory per row keeps the damage of one row out of the next, where it could
        // raise the wrong error first.
        TempDir dir;
        fs::copy(source, dir.path(), fs::copy_options::recursive);
        std::ifstream in(dir.path() / row.file);
        nlohmann::json doc = nlohmann::json::parse(in);
        // Closed before the same path is opened for writing below.
        in.close();
        row.edit(doc);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file. A named stream would still be open, perhaps with unwritten text, when the
        // tables are loaded.
        std::ofstream(dir.path() / row.file) << doc.dump();
        try {
            // Loading and registering share the try block, so a row passes whichever of the two
            // steps finds the damage.
            engine::World world;
            content::registerGamePlayTemplates(world, content::DataTables::load(dir.path()));
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const content::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(row.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
    // A missing directory has to raise the same error type as a broken table, so callers need just
    // one handler.
    EXPECT_THROW(content::DataTables::load(source / "no-such-dir"), content::DataError);
}

TEST(GamePlayScene, HoldsEveryLevelAndEnoughPoints) {
    GamePlay g;
    g.load();
    game::GameManager& gm = g.gm();
    const content::DataTables data =
        content::DataTables::load(content::DataTables::defaultDirectory());
    ASSERT_EQ(gm.Levels->transform().childCount(), game::kLevelsPerMode);
    for (int i = 0; i < game::kLevelsPerMode; ++i) {
        // Child i of the levels object is compared with entry i of the table, so the order of the
        // children must match the order of the data, not only their number.
        auto* stats = gm.Levels->transform().child(i).gameObject().getComponent<game::LevelStats>();
        ASSERT_NE(stats, nullptr) << i;
        EXPECT_FALSE(stats->gameObject().activeSelf()) << i;
        EXPECT_FLOAT_EQ(stats->time, data.levels[static_cast<size_t>(i)].time) << i;
        EXPECT_EQ(stats->pointsToWin, data.levels[static_cast<size_t>(i)].pointsToWin) << i;
    }
    // The same minimum that the data loading demands of session.json, checked here on the scene
    // that was built from it.
    EXPECT_GE(gm.spawnPoints->transform().childCount(), gm.alwaysActiveEnemies + 2);
    EXPECT_GE(gm.playerPosition->transform().childCount(), 1);
    EXPECT_GE(gm.CarSpawnAi.size(), 1u);
    EXPECT_GE(gm.FlyingEnemy.size(), 3u);
    // A counter may equal the size of its list but not exceed it: with four entries, 4 passes and
    // 5 fails. The advanced lists below follow the same rule.
    EXPECT_LE(gm.enemyCounter, static_cast<int>(gm.enemies.size()));
    EXPECT_GE(gm.enemyCounter, 1);
    EXPECT_LE(gm.advancedCounter1, static_cast<int>(gm.Advancedmode_enemies_1.size()));
    EXPECT_LE(gm.advancedCounter2, static_cast<int>(gm.Advancedmode_enemies_2.size()));
    EXPECT_LE(gm.advancedCounter3, static_cast<int>(gm.Advancedmode_enemies_3.size()));
    // Every template the waves draw from exists and is tagged for the enemies' targeting.
    std::vector<const std::vector<engine::TemplateRef>*> lists = {
        &gm.enemies, &gm.Advancedmode_enemies_1, &gm.Advancedmode_enemies_2,
        &gm.Advancedmode_enemies_3, &gm.FlyingEnemy};
    // Capturing starts before the templates are instantiated, so an error logged while building
    // any of the copies is counted at the end of the test.
    engine::LogCapture log;
    for (const auto* list : lists) {
        for (const auto& ref : *list) {
            engine::GameObject* copy = g.world.instantiate(ref, {}, {});
            // Fatal because the tag check dereferences the copy; the template's name in the
            // message tells which list entry is at fault.
            ASSERT_NE(copy, nullptr) << ref.name;
            EXPECT_TRUE(copy->compareTag("Enemy")) << ref.name;
        }
    }
    EXPECT_NE(g.world.instantiate(gm.blast, {}, {}), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST(GamePlayScene, PlayerFormsCarryTheirNamesTagsAndAimPoints) {
    GamePlay g;
    g.load();
    game::GameManager& gm = g.gm();
    const std::map<std::string, engine::GameObject*> forms = {
        {"RobotPlayer", gm.robotPlayer.get()}, {"Car1", gm.Car1Player.get()},
        {"Car2", gm.Car2Player.get()},         {"Car3", gm.Car3Player.get()},
        {"Bull", gm.bullplayer.get()},         {"Elephant", gm.elephantplayer.get()},
        {"Dino", gm.dinoplayer.get()}};
    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->name(), name);
        EXPECT_TRUE(form->compareTag("Player"));
        // At least three children are required before indexing, because the aim point of most
        // forms is read at index 2.
        ASSERT_GE(form->transform().childCount(), 3);
        // The robot carries its aim point first and the other forms carry it third. The robot's
        // child 2 is its rocket launcher, which the rocket button's check relies on, so the two
        // orders cannot be swapped freely.
        const int aim = name == "RobotPlayer" ? 0 : 2;
        EXPECT_EQ(form->transform().child(aim).gameObject().name(), "AimPoint");
    }
}

// Presses every button of the scene in a fresh level and checks what its operation did, so
// a binding to a misspelt or missing operation fails here.
// Every button of the level, in shards the suite runs side by side: each press builds a
// level of its own.
constexpr int kButtonShards = 4;
// The parameter is the shard number, which picks the buttons one instance presses.
class EveryButton : public ::testing::TestWithParam<int> {};

// A table maps each button's path to a check of what pressing it does. One level is built to list
// the buttons; then each button of this shard gets a new level, is made reachable, pressed, and
// handed to its check. A new button in the scene needs a new row here.
TEST_P(EveryButton, CallsItsOperation) {
    using Check = std::function<void(GamePlay&)>;
    auto loading = [](GamePlay& p) { EXPECT_TRUE(p.shown(p.ui().LoadingDialouge)); };
    // Builds a check for the buttons that change form. The number is captured by value because the
    // returned lambda outlives this call.
    auto switching = [](int number) {
        return [number](GamePlay& p) {
            EXPECT_TRUE(p.gm().isTransforming);
            EXPECT_EQ(p.gm().player_num, number);
        };
    };
    // An attack or power button locks itself (and its form's others) for the cooldown.
    auto locks = [](const char* canvas, const char* name) -> Check {
        // The button checked need not be the one pressed: the row for TailButton looks at
        // BiteButton, which shows that an attack also locks its neighbour. Hidden buttons are
        // included in the search.
        return [=](GamePlay& p) {
            engine::GameObject* b = p.world.find(canvas);
            ASSERT_NE(b, nullptr);
            for (auto* button : b->getComponentsInChildren<engine::Button>(true)) {
                if (button->gameObject().name() == name) {
                    EXPECT_FALSE(button->interactable);
                }
            }
        };
    };
    // A star of the win dialog's rating prompt: that many gold stars, the prompt closes, and
    // four or five stars keep the rating.
    auto rates = [](int stars) -> Check {
        return [stars](GamePlay& p) {
            // The prompt must be gone from a search by name, which is how a hidden object shows
            // itself here.
            engine::GameObject* prompt = p.world.find("RateUsPanel");
            EXPECT_EQ(prompt, nullptr) << "the prompt hides itself";
            int gold = 0;
            // Counts over the whole scene, hidden images included, because the stars are hidden
            // along with their prompt. No other image may therefore use the gold sprite. Star3
            // expects three gold and a stored 0, Star4 four gold and a stored 1.
            for (auto* image : p.world.findObjectsOfType<engine::Image>(true)) {
                gold += image->sprite == "star_gold" ? 1 : 0;
            }
            EXPECT_EQ(gold, stars);
            EXPECT_EQ(p.pref(game::keys::kRateUs), stars > 3 ? 1 : 0);
        };
    };
    // The checks call this after the press and expect the state the press left, so it has to
    // return the world's existing settings and not a new set.
    auto settings = [](GamePlay& p) -> game::Settings& { return game::Settings::install(p.world); };
    auto panel = [](GamePlay& p) -> game::SettingsPanel& {
        // Hidden panels are searched too, since the close button's check needs the panel after it
        // has been switched off.
        auto* panel = p.world.findObjectOfType<game::SettingsPanel>(true);
        EXPECT_NE(panel, nullptr);
        return *panel;
    };
    // Takes the getter as a member pointer, so one check serves three volumes. The values fit a
    // start at full volume: one step down gives 0.9, and a step up stays at 1.
    auto volume = [=](float (game::Settings::*get)() const, float want) -> Check {
        return [=](GamePlay& p) { EXPECT_FLOAT_EQ((settings(p).*get)(), want); };
    };
    // Keyed by the immediate parent's name and the button's own, which keeps the ReturnButton of
    // each canvas apart. The values assume one press in a new level: PrevPage expects page 2 and
    // NextPage page 1, as a wrap over pages 0 to 2 gives.
    std::map<std::string, Check> expected = {
        {"PauseDialouge/SettingsButton",
         [=](GamePlay& p) {
             EXPECT_TRUE(panel(p).gameObject().activeSelf());
             EXPECT_FALSE(p.world.find("ResumeButton")) << "the pause dialog's buttons hide";
         }},
        {"Content/MasterDown", volume(&game::Settings::masterVolume, 0.9f)},
        {"Content/MasterUp", volume(&game::Settings::masterVolume, 1)},
        {"Content/MusicDown", volume(&game::Settings::musicVolume, 0.9f)},
        {"Content/MusicUp", volume(&game::Settings::musicVolume, 1)},
        {"Content/EffectsDown", volume(&game::Settings::effectsVolume, 0.9f)},
        {"Content/EffectsUp", volume(&game::Settings::effectsVolume, 1)},
        {"Content/FullscreenButton",
         [=](GamePlay& p) { EXPECT_TRUE(settings(p).display().fullscreen); }},
        {"Content/VsyncButton", [=](GamePlay& p) { EXPECT_FALSE(settings(p).display().vsync); }},
        {"Content/WindowButton",
         [=](GamePlay& p) {
             EXPECT_EQ(settings(p).display().width, 1600);
             EXPECT_EQ(settings(p).display().height, 900);
         }},
        {"Content/FrameRateButton",
         [=](GamePlay& p) { EXPECT_TRUE(settings(p).display().showFrameRate); }},
        {"Content/PrevPage", [=](GamePlay& p) { EXPECT_EQ(panel(p).page, 2); }},
        {"Content/NextPage", [=](GamePlay& p) { EXPECT_EQ(panel(p).page, 1); }},
        {"Content/ResetBindingsButton",
         [=](GamePlay& p) { EXPECT_EQ(settings(p).bindingMessage(), "the game's own bindings"); }},
        {"Content/ResetProgressButton",
         [=](GamePlay& p) {
             // This press only asks: the confirmation replaces the panel's content. The status
             // line about the reset is expected from YesButton, while NoButton must bring the
             // content back with the status empty.
             EXPECT_TRUE(panel(p).confirmReset->activeSelf());
             EXPECT_FALSE(panel(p).content->activeSelf());
         }},
        {"Content/CloseButton",
         [=](GamePlay& p) {
             EXPECT_FALSE(panel(p).gameObject().activeSelf());
             EXPECT_TRUE(p.world.find("ResumeButton"));
         }},
        {"ConfirmReset/YesButton",
         [=](GamePlay& p) {
             EXPECT_EQ(panel(p).statusText->text, "Progress reset: the game starts over.");
             EXPECT_FALSE(panel(p).confirmReset->activeSelf());
         }},
        {"ConfirmReset/NoButton",
         [=](GamePlay& p) {
             EXPECT_FALSE(panel(p).confirmReset->activeSelf());
             EXPECT_TRUE(panel(p).content->activeSelf());
             EXPECT_EQ(panel(p).statusText->text, "");
         }},
        {"RateUsPanel/Star1", rates(1)},
        {"RateUsPanel/Star2", rates(2)},
        {"RateUsPanel/Star3", rates(3)},
        {"RateUsPanel/Star4", rates(4)},
        {"RateUsPanel/Star5", rates(5)},
        {"PlayerCanvas/RocketButton",
         [](GamePlay& p) {
             // The launcher is found by position, as the robot's third child. The level is new, so
             // a last shot can only come from this press.
             auto* rockets = p.gm()
                                 .robotPlayer->transform()
                                 .child(2)
                                 .gameObject()
                                 .getComponent<engine::WeaponLauncher>();
             ASSERT_NE(rockets, nullptr);
             EXPECT_NE(rockets->lastShot(), nullptr);
         }},
        {"Powers/StompButton", locks("PlayerCanvas", "StompButton")},
        {"Powers/SpinButton", locks("PlayerCanvas", "SpinButton")},
        {"Powers/TornadoButton", locks("PlayerCanvas", "TornadoButton")},
        {"DinoCanvas/TailButton", locks("DinoCanvas", "BiteButton")},
        {"DinoCanvas/BiteButton", locks("DinoCanvas", "TailButton")},
        {"ElephantCanvas/ElephantAttack_1Button",
         locks("ElephantCanvas", "ElephantAttack_2Button")},
        {"ElephantCanvas/ElephantAttack_2Button",
         locks("ElephantCanvas", "ElephantAttack_1Button")},
        {"BullCanvas/ChargeButton", locks("BullCanvas", "ChargeButton")},
        {"DinoCanvas/ReturnButton", switching(5)},
        {"ElephantCanvas/ReturnButton", switching(5)},
        {"BullCanvas/ReturnButton", switching(5)},
        {"GeneralUI/PauseButton", [](GamePlay& p) { EXPECT_EQ(p.timeScale(), 0); }},
        {"PauseDialouge/ResumeButton",
         [](GamePlay& p) { EXPECT_FALSE(p.shown(p.ui().PauseDialouge)); }},
        {"PauseDialouge/RestartButton", loading},
        {"PauseDialouge/MenuButton", loading},
        {"LevelInfoPanel/CloseButton",
         [](GamePlay& p) {
             EXPECT_FALSE(p.gm().Levelinfopanel->activeSelf());
             // Looks for the scheduled call and not for an enemy, because no time passes between
             // the press and the check.
             EXPECT_TRUE(p.gm().isInvoking("SpawnEnemy"));
         }},
        {"WinDialouge/Next",
         [](GamePlay& p) {
             EXPECT_EQ(p.pref(kCurrentLevel), 1);
             EXPECT_TRUE(p.shown(p.ui().LoadingDialouge));
         }},
        {"WinDialouge/RestartButton", loading},
        {"WinDialouge/MenuButton", loading},
        {"LoseDialouge/RestartButton", loading},
        {"LoseDialouge/MenuButton", loading},
        {"DragonCanvas/RoarButton",
         [](GamePlay& p) {
             engine::Transform* effect = p.gm().dragonplayer->transform().find("RoarEffect");
             ASSERT_NE(effect, nullptr);
             EXPECT_TRUE(effect->gameObject().activeSelf());
         }},
        {"CarCanvas/ReturnButton", switching(1)},
        {"DragonCanvas/ReturnButton", switching(3)},
        {"MiniDragonCanvas/ReturnButton", switching(3)},
        {"MiniDragon2Canvas/ReturnButton", switching(3)},
        {"TransformButtons/CarButton", switching(0)},
        {"TransformButtons/FlyerButton", switching(2)},
        {"TransformButtons/BeastButton", switching(4)},
        {"DragonCanvas/FlyButton", [](GamePlay& p) { EXPECT_TRUE(p.gm().isDragonFly); }},
        {"GroundFire/AttackButton",
         [](GamePlay& p) {
             // Ground fire raises layer 2 and flying fire layer 1. The scheduled UnWeightLayer is
             // checked as well, so a press that raises the layer without arranging the later call
             // fails.
             EXPECT_FLOAT_EQ(
                 p.gm().dragonplayer->getComponent<engine::Animator>()->getLayerWeight(2), 1);
             EXPECT_TRUE(p.gm().dragonplayer->getComponent<game::DragonFlyController>()->isInvoking(
                 "UnWeightLayer"));
         }},
        {"FlyFire/AttackButton",
         [](GamePlay& p) {
             EXPECT_FLOAT_EQ(
                 p.gm().dragonplayer->getComponent<engine::Animator>()->getLayerWeight(1), 1);
             EXPECT_TRUE(p.gm().dragonplayer->getComponent<game::DragonFlyController>()->isInvoking(
                 "UnWeightLayer"));
         }},
    };
    // A row's key and pad buttons wait for the next press for that row's binding.
    for (int row = 0; row < 8; ++row) {
        // The expected text joins the binding now shown on the row with the slot pressed, so it
        // follows the panel's page. Eight rows with two buttons each add sixteen entries, Key0 to
        // Key7 and Pad0 to Pad7.
        auto waits = [=](const char* what) -> Check {
            return [=](GamePlay& p) {
                EXPECT_EQ(settings(p).bindingPending(), panel(p).bindingOnRow(row) + what);
            };
        };
        expected["Content/Key" + std::to_string(row)] = waits(" key 0");
        expected["Content/Pad" + std::to_string(row)] = waits(" gamepad");
    }
    // An object without a parent yields its bare name, with no slash.
    auto pathOf = [](const engine::GameObject& o) {
        const engine::Transform* parent = o.transform().parent();
        return (parent ? parent->gameObject().name() + "/" : std::string()) + o.name();
    };

    // Only the paths are kept from this level. It is destroyed at the end of the block, and
    // pointers to its buttons would dangle.
    std::vector<std::string> buttons;
    {
        GamePlay g;
        g.start();
        for (auto* b : g.world.findObjectsOfType<engine::Button>(true)) {
            buttons.push_back(pathOf(b->gameObject()));
        }
    }
    // Together with the loop below this makes the match exact. A missing button or two buttons
    // with the same path change the count, and an unknown path is named.
    EXPECT_EQ(buttons.size(), expected.size());
    for (const std::string& path : buttons) {
        EXPECT_TRUE(expected.count(path)) << "a button nobody checks: " << path;
    }
    // Strides through the list: with four shards, shard 1 takes buttons 1, 5, 9 and so on. The
    // shards cover every button only if each of them lists the buttons in the same order.
    for (size_t i = static_cast<size_t>(GetParam()); i < buttons.size(); i += kButtonShards) {
        const std::string& path = buttons[i];
        SCOPED_TRACE(path);
        auto check = expected.find(path);
        // An unknown path has already been reported above; skipping it avoids dereferencing the
        // end iterator.
        if (check == expected.end()) continue;
        GamePlay g;
        g.start();
        // The game's bindings, as the program loads them, for the settings' rows.
        engine::KeyBindings::of(g.world).load(
            content::DataTables::defaultDirectory() / "keymap.json", {}, nullptr);
        engine::Button* button = nullptr;
        // The button is looked up again by path because this level is a different world from the
        // one that was listed.
        for (auto* b : g.world.findObjectsOfType<engine::Button>(true)) {
            if (pathOf(b->gameObject()) == path) button = b;
        }
        ASSERT_NE(button, nullptr);
        // Many buttons sit in dialogs or canvases that start hidden. Activating the button and
        // each ancestor up to the root makes it pressable without playing up to that point.
        for (engine::Transform* t = &button->transform(); t; t = t->parent()) {
            t->gameObject().setActive(true);
        }
        // Started after the activation, so only what the press itself logs is counted. The check
        // runs right after it with no frame in between, and therefore sees immediate effects only.
        engine::LogCapture log;
        EXPECT_TRUE(button->press());
        EXPECT_EQ(log.count("bound operation"), 0);
        check->second(g);
    }
}
// Range leaves out its end, giving shards 0 to 3.
INSTANTIATE_TEST_SUITE_P(GamePlayScene, EveryButton, ::testing::Range(0, kButtonShards));

// The program on a fresh data directory, with the report on standard output.
nlohmann::json runReport(const std::vector<std::string>& extra, const std::string& script = "") {
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string()};
    if (!script.empty()) {
        // The unnamed stream closes the script at the end of the statement, before the program
        // reads it.
        std::ofstream(dir.path() / "run.mms") << script;
        args.insert(args.end(), {"--script", (dir.path() / "run.mms").string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--report", "-"});
    std::ostringstream out, err;
    EXPECT_EQ(app::run(args, out, err), 0) << err.str();
    const std::string text = out.str();
    // Other output may precede the report, so parsing starts at the first brace. It runs to the
    // end of the text, so nothing may follow the report, and no earlier line may contain a brace.
    const size_t start = text.find('{');
    if (start == std::string::npos) {
        ADD_FAILURE() << "no report in: " << text;
        return {};
    }
    return nlohmann::json::parse(text.substr(start));
}

TEST(RunReport, AFreshRunOfTheGamePlayIsARunningClassicLevelOne) {
    const nlohmann::json r = runReport({"--scene", "GamePlay", "--seconds", "10"});
    EXPECT_EQ(r["scene"], "GamePlay");
    EXPECT_EQ(r["mode"], "classic");
    EXPECT_EQ(r["level"], 1);
    EXPECT_EQ(r["outcome"], "running");
    EXPECT_EQ(r["points"], 0);
    EXPECT_EQ(r["coins"], 0);
    EXPECT_EQ(r["player_health"], 100.0);
    // Nothing in this run closes the objective box, so the first wave has not begun even after ten
    // seconds.
    EXPECT_EQ(r["enemies_alive"], 0);
    // Ten seconds at 60 frames each.
    EXPECT_EQ(r["frames"], 600);
}

TEST(RunReport, NamesTheFirstOutcomeOfTheRun) {
    struct Row {
        const char* name;
        std::string script;
        const char* outcome;
        int points;
        int coins;
    };
    // Each reward raises points and coins alike: two of 500 reach 1000 and win, while the losing
    // run keeps its 100. The waits leave time for the outcome to be settled before the run ends.
    const Row rows[] = {
        {"won",
         "call UIManager.AddToReward 500 false\ncall UIManager.AddToReward 500 false\nwait 6\n",
         "won", 1000, 1000},
        {"lost",
         "call UIManager.AddToReward 100 false\ncall GameManager.ReducePlayerHealth 100\n"
         "wait 3\n",
         "lost", 100, 100},
        {"timeout", "set TimerUI.myTime 0.5\nwait 1\n", "timeout", 0, 0},
        // The loss after the win does not replace it.
        {"won then lost",
         "call UIManager.AddToReward 1000 false\nwait 6\ncall GameManager.ReducePlayerHealth "
         "100\nwait 3\n",
         "won", 1000, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The short wait lets the level run a little before the row's commands act on it.
        const nlohmann::json r = runReport({"--scene", "GamePlay"}, "wait 0.1\n" + row.script);
        EXPECT_EQ(r["outcome"], row.outcome);
        EXPECT_EQ(r["points"], row.points);
        EXPECT_EQ(r["coins"], row.coins);
        // The report keeps the level that was played, even after a win.
        EXPECT_EQ(r["level"], 1);
    }
}

TEST(RunReport, FreeModeHasNoLevelNumber) {
    // The mode is stored while the empty scene is up, so it is in place when the level loads.
    const nlohmann::json r =
        runReport({"--scene", "Empty"}, "pref set mode int 4\nload GamePlay\nwait 1\n");
    EXPECT_EQ(r["scene"], "GamePlay");
    EXPECT_EQ(r["mode"], "free");
    // Null, so a reader cannot mistake free mode for a numbered level.
    EXPECT_TRUE(r["level"].is_null());
    EXPECT_EQ(r["outcome"], "running");
}

}  // namespace

namespace {

// Every on-screen control a key can work is named in the shipped key map, so the keyboard
// and the pad reach it.
TEST(GamePlayScene, EveryShortcutIsInTheKeyMap) {
    std::vector<std::string> problems;
    const engine::KeyMap map =
        engine::KeyMap::load(content::DataTables::defaultDirectory() / "keymap.json", &problems);
    EXPECT_TRUE(problems.empty());
    GamePlay g;
    g.start();
    // Counted so that a search that finds nothing cannot pass: the loop alone would succeed on a
    // scene without shortcuts.
    int shortcuts = 0;
    for (auto* s : g.world.findObjectsOfType<engine::ButtonShortcut>(true)) {
        ++shortcuts;
        EXPECT_NE(map.button(s->buttonName), nullptr)
            << s->gameObject().name() << " answers to " << s->buttonName;
    }
    EXPECT_GE(shortcuts, 20);
}

}  // namespace
