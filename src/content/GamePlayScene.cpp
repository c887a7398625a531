#include "content/GamePlayScene.h"

#include "content/LevelContent.h"
#include "content/SceneKit.h"
#include "content/forms/CarForms.h"
#include "content/forms/FlyerForms.h"
#include "content/forms/WalkerForms.h"
#include "game/menus/CharacterBtns.h"
#include "game/menus/IgnoreAudioListener.h"
#include "game/menus/SoundHandler.h"
#include "game/outcome/CounnterEffect.h"
#include "game/outcome/LevelUp.h"
#include "game/outcome/UIManager.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "game/session/OnEnablerobottransform.h"
#include "game/session/SpawnLocation.h"
#include "game/session/TimerUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShowWhileActive.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::GameManager;
using game::UIManager;

namespace {

// Ground enemies, the three advanced sets (robot kinds of data/enemies.json) and the flyers
// of the air mode.
const char* const kEnemies[] = {"EnemyRobotSoldier", "EnemyRobotGunner", "EnemyRobotHeavy"};
const char* const kAdvanced1[] = {"EnemyRobotRaider", "EnemyRobotSniper"};
const char* const kAdvanced2[] = {"EnemyRobotBrute", "EnemyRobotRaider", "EnemyDroid"};
const char* const kAdvanced3[] = {"EnemyRobotElite", "EnemyRobotSniper", "EnemyRobotBrute"};
const char* const kFlyers[] = {"FlyingEnemyDrone", "FlyingEnemyWasp", "FlyingEnemyHawk"};

template <size_t N>
std::vector<engine::TemplateRef> templates(const char* const (&names)[N]) {
    std::vector<engine::TemplateRef> out;
    for (const char* name : names) out.push_back({name});
    return out;
}

struct Hud {
    GameObject* generalUI;
    GameObject* bars;
    GameObject* levelbar;
    GameObject* freemodebar;
    GameObject* timer;
    GameObject* transformButtons;
    GameObject* pauseButton;
};

void buildLevels(engine::Scene& scene, const DataTables& data) {
    GameObject& levels = kit::root(scene, "Levels");
    for (size_t i = 0; i < data.levels.size(); ++i) {
        GameObject& level = kit::object(levels, "Level " + std::to_string(i + 1), {}, false);
        addLevelGeometry(level, data.layouts[i % data.layouts.size()],
                         static_cast<int>(i) >= kEnemyCarsFromLevel);
        auto& stats = level.addComponent<game::LevelStats>();
        const LevelData& d = data.levels[i];
        stats.time = d.time;
        stats.pointsToWin = d.pointsToWin;
        stats.showtext = d.showtext;
        stats.message = d.message;
        stats.freemode = d.freemode;
    }
}

GameObject& pointGroup(engine::Scene& scene, const char* name, const std::vector<Vec3>& points,
                       bool spawnIndices) {
    GameObject& group = kit::root(scene, name);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& p = kit::object(group, std::string(name) + " " + std::to_string(i), points[i]);
        if (spawnIndices) p.addComponent<game::SpawnLocation>().SetIndex(static_cast<int>(i));
    }
    return group;
}

}  // namespace

void buildGamePlay(engine::Scene& scene, const DataTables& data) {
    const SessionData& s = data.session;

    GameObject& systems = kit::root(scene, "GameManager");
    GameManager& gm = systems.addComponent<GameManager>();
    systems.addComponent<game::playerPreferenceManagerScript>();
    GameObject& uiRoot = kit::root(scene, "UIManager");
    UIManager& ui = uiRoot.addComponent<UIManager>();

    buildLevels(scene, data);
    gm.Levels = scene.world().find("Levels") ? scene.world().find("Levels") : nullptr;
    gm.playerPosition = &pointGroup(scene, "playerPosition", s.startPoints, false);
    gm.spawnPoints = &pointGroup(scene, "spawnPoints", s.spawnPoints, true);
    GameObject& air = pointGroup(scene, "CarSpawnAi", s.airSpawnPoints, false);
    for (int i = 0; i < air.transform().childCount(); ++i) {
        gm.CarSpawnAi.emplace_back(&air.transform().child(i).gameObject());
    }

    // Forms, their cameras and control canvases.
    const WalkerForm robot = buildRobotForm(scene, data);
    gm.robotPlayer = robot.form;
    gm.mainCamera = robot.camera;
    gm.player_Canvas = robot.canvas;
    gm.Car1Player = &buildPlayerCar(scene, 1);
    gm.Car2Player = &buildPlayerCar(scene, 2);
    gm.Car3Player = &buildPlayerCar(scene, 3);
    const FlyerForm dragon = buildDragon(scene, data);
    const FlyerForm miniDragon = buildMiniDragon(scene, data);
    const FlyerForm miniDragon2 = buildMiniDragon2(scene, data);
    gm.dragonplayer = dragon.form;
    gm.miniDragonplayer = miniDragon.form;
    gm.miniDragon2player = miniDragon2.form;
    const WalkerForm dino = buildDino(scene, data);
    gm.dinoplayer = dino.form;
    gm.dinoCamera = dino.camera;
    gm.dinoCanvas = dino.canvas;
    const WalkerForm elephant = buildElephant(scene, data);
    gm.elephantplayer = elephant.form;
    gm.elephantCamera = elephant.camera;
    gm.elephantCanvas = elephant.canvas;
    const WalkerForm bull = buildBull(scene, data);
    gm.bullplayer = bull.form;
    gm.bullCamera = bull.camera;
    gm.bullCanvas = bull.canvas;
    gm.robotToVehicle = &kit::root(scene, "RobotToVehicle", {}, false);
    gm.RobotToOthers = &kit::root(scene, "RobotToOthers", {}, false);
    gm.RobotToLion = &kit::root(scene, "RobotToLion", {}, false);
    gm.robotToVehicle->addComponent<engine::MeshRenderer>().mesh = "morph_vehicle";
    gm.RobotToOthers->addComponent<engine::MeshRenderer>().mesh = "morph_others";
    gm.RobotToLion->addComponent<engine::MeshRenderer>().mesh = "morph_others";

    gm.carCamera =
        &buildCarCamera(scene, {gm.Car1Player.get(), gm.Car2Player.get(), gm.Car3Player.get()});
    gm.dragonCamera = dragon.camera;
    gm.minidragonCamera = miniDragon.camera;
    gm.minidragon2Camera = miniDragon2.camera;

    gm.carCanvas = &buildCarCanvas(scene, *gm.carCamera);
    gm.dragon_canvas = dragon.canvas;
    gm.minidragoncanvas = miniDragon.canvas;
    gm.minidragon2Canvas = miniDragon2.canvas;

    // The shared HUD.
    GameObject& hud = kit::canvas(scene, "GeneralUI", 1, true);
    hud.getComponent<engine::Canvas>()->navigable = false;
    gm.generalUI = &hud;
    GameObject& bars = kit::object(hud, "Bars", {}, false);
    gm.bars = &bars;
    GameObject& levelbar = kit::panel(bars, "LevelBar", {-440, 320}, {360, 60});
    gm.levelbar = &levelbar;
    ui.gainedPTS = &kit::text(levelbar, "GainedPTS", "0", {-80, 0});
    kit::text(levelbar, "Of", "/", {0, 0});
    ui.totalPTS = &kit::text(levelbar, "TotalPTS", "0", {80, 0});
    GameObject& freemodebar = kit::panel(bars, "FreeModeBar", {-440, 320}, {360, 60}, false);
    gm.freemodebar = &freemodebar;
    ui.freemodePTS = &kit::text(freemodebar, "FreeModePTS", "0", {0, 0});
    gm.healthbar = &kit::bar(bars, "HealthBar", {-440, 260}, {360, 24}, {0.85f, 0.15f, 0.15f, 1});
    gm.levelnotext = &kit::text(hud, "LevelNoText", "", {0, 320}, 32);

    GameObject& timer = kit::object(hud, "Timer");
    auto& timerUI = timer.addComponent<game::TimerUI>();
    timerUI.timertxt = &kit::text(timer, "TimerText", "00 : 00", {420, 320}, 32);
    GameObject& warning = kit::panel(timer, "TimerLeftPanel", {0, 220}, {300, 80}, false);
    timerUI.timerleftpanel = &warning;
    timerUI.timelefttxt = &kit::text(warning, "TimeLeftText", "", {0, 0}, 44);

    // The form switch buttons, dressed with the picked robot's forms.
    GameObject& switches = kit::object(hud, "TransformButtons");
    struct Switch {
        const char* name;
        float y;
        int number;
        const char* key;
    };
    for (Switch sw :
         {Switch{"CarButton", 110, 0, "SwitchCar"}, Switch{"FlyerButton", 0, 2, "SwitchFlyer"},
          Switch{"BeastButton", -110, 4, "SwitchBeast"}}) {
        GameObject& b = kit::button(switches, sw.name, "", {580, sw.y}, gm, "Transformation",
                                    engine::Value(sw.number))
                            .gameObject();
        b.getComponent<engine::RectTransform>()->sizeDelta = {96, 96};
        kit::shortcut(b, sw.key);
        gm.transformBtn.emplace_back(&b);
    }
    // Switches leave the robot, so they are there only while the robot is.
    auto& robotOnly = switches.addComponent<engine::ShowWhileActive>();
    robotOnly.source = gm.robotPlayer;
    robotOnly.targets = gm.transformBtn;
    auto& dressing = switches.addComponent<game::CharacterBtns>();
    dressing.robotToVehicle = gm.transformBtn[0];
    dressing.robottoFlying = gm.transformBtn[1];
    dressing.robottoAnimal = gm.transformBtn[2];
    dressing.car1 = "icon_car1";
    dressing.car2 = "icon_car2";
    dressing.car3 = "icon_car3";
    dressing.dragon = "icon_dragon";
    dressing.minidragon = "icon_minidragon";
    dressing.minidragon2 = "icon_minidragon2";
    dressing.dino = "icon_dino";
    dressing.elephant = "icon_elephant";
    dressing.bull = "icon_bull";
    dressing.Robotcolor = s.robotColours;
    dressing.Handcolor = s.robotHandColours;
    for (engine::MeshRenderer* part :
         gm.robotPlayer->getComponentsInChildren<engine::MeshRenderer>(true)) {
        if (part->mesh == "robot_player")
            dressing.robottransform1.emplace_back(&part->gameObject());
        if (part->mesh == "robot_player_hands") {
            dressing.robottransform2.emplace_back(&part->gameObject());
        }
    }
    GameObject& aura = kit::object(*gm.robotPlayer, "Aura", {0, 0.1f, 0}, false);
    aura.addComponent<engine::MeshRenderer>().mesh = "fx_aura";
    gm.robotPlayer->addComponent<game::OnEnablerobottransform>().auratest = &aura;
    GameObject& pause = kit::button(hud, "PauseButton", "II", {596, 316}, ui, "Pause").gameObject();
    pause.getComponent<engine::RectTransform>()->sizeDelta = {72, 72};
    kit::shortcut(pause, "Pause");
    pause.transform().find("Label")->gameObject().getComponent<engine::RectTransform>()->sizeDelta =
        {72, 72};

    GameObject& popUp = kit::text(hud, "ScorePopUp", "", {0, 200}, 40).gameObject();
    popUp.setActive(false);
    ui.scorePopUp = popUp.getComponent<engine::Text>();

    GameObject& info = kit::panel(hud, "LevelInfoPanel", {0, 0}, {720, 260}, false);
    gm.Levelinfopanel = &info;
    engine::Text& infoText = kit::text(info, "LevelInfoText", "", {0, 30}, 30, {680, 160});
    auto& click = infoText.gameObject().addComponent<engine::AudioSource>();
    click.clip = "type_click";
    click.playOnAwake = false;
    gm.Levelinfopaneltext = &infoText;
    kit::button(info, "CloseButton", "OK", {0, -90}, gm, "HideInfoPanel");

    GameObject& prompt = kit::panel(hud, "MessagePrompt", {0, -220}, {640, 80}, false);
    gm.messageprompt = &prompt;
    gm.messagetext = &kit::text(prompt, "MessageText", "", {0, 0}, 28, {620, 70});

    GameObject& hurdle =
        kit::text(hud, "LevelCompleteHurdle", "TARGET REACHED", {0, 120}, 48).gameObject();
    hurdle.setActive(false);
    ui.levelcompletehurdle = &hurdle;
    GameObject& victory = kit::image(hud, "VictoryImg", "victory", {0, 0}, {640, 240}).gameObject();
    victory.setActive(false);
    ui.victoryImg = &victory;

    GameObject& minimap = kit::object(hud, "Minimap");
    gm.minimapController = &minimap.addComponent<engine::MinimapController>();

    ui.hidecanvas = {&bars, &switches, &pause, &timer};
    ui.missile = {&gm.robotPlayer->transform().child(2).gameObject()};

    // Dialogs.
    GameObject& dialogs = kit::canvas(scene, "Dialogs", 5, true);
    GameObject& pauseDialog = kit::panel(dialogs, "PauseDialouge", {0, 0}, {520, 420}, false);
    kit::text(pauseDialog, "Title", "PAUSED", {0, 150}, 44);
    kit::shortcut(
        kit::button(pauseDialog, "ResumeButton", "RESUME", {0, 50}, ui, "Resume").gameObject(),
        "Pause");
    kit::button(pauseDialog, "RestartButton", "RESTART", {0, -30}, ui, "Restart");
    kit::button(pauseDialog, "MenuButton", "MENU", {0, -110}, ui, "Menu");
    ui.PauseDialouge = &pauseDialog;

    GameObject& loading = kit::panel(dialogs, "LoadingDialouge", {0, 0}, {1280, 720}, false);
    kit::text(loading, "Title", "LOADING...", {0, 0}, 44);
    ui.LoadingDialouge = &loading;

    GameObject& win = kit::panel(dialogs, "WinDialouge", {0, 0}, {640, 480}, false);
    kit::text(win, "Title", "LEVEL COMPLETE", {0, 180}, 44);
    kit::text(win, "CoinsLabel", "COINS", {-100, 100});
    ui.totalcoins = &kit::text(win, "TotalCoins", "0", {100, 100});
    GameObject& levelUp = kit::object(win, "LevelUp");
    auto& levelUpBanner = levelUp.addComponent<game::LevelUp>();
    GameObject& banner = kit::object(levelUp, "LevelUpBanner", {}, false);
    kit::text(banner, "Title", "LEVEL UP", {0, 40}, 36);
    engine::Text& levelNumber = kit::text(levelUp, "LevelUpText", "1", {0, 0}, 36);
    levelNumber.gameObject().addComponent<game::CounnterEffect>();
    levelUpBanner.levelup = &banner;
    levelUpBanner.leveluptext = &levelNumber;
    ui.Next = &kit::button(win, "Next", "NEXT", {0, -80}, ui, "NextLevel").gameObject();
    kit::button(win, "RestartButton", "RESTART", {-170, -180}, ui, "Restart");
    kit::button(win, "MenuButton", "MENU", {170, -180}, ui, "Menu");
    ui.WinDialouge = &win;

    GameObject& lose = kit::panel(dialogs, "LoseDialouge", {0, 0}, {640, 420}, false);
    kit::text(lose, "Title", "LEVEL FAILED", {0, 150}, 44);
    kit::button(lose, "RestartButton", "RESTART", {0, 0}, ui, "Restart");
    kit::button(lose, "MenuButton", "MENU", {0, -90}, ui, "Menu");
    ui.LoseDialouge = &lose;
    // Dialogs hide what is behind them.
    for (GameObject* d : {&pauseDialog, &loading, &win, &lose}) {
        d->getComponent<engine::Image>()->color.a = 0.97f;
    }

    // Sounds: the outcome sounds play through the muted listener.
    GameObject& sounds = kit::root(scene, "Sounds");
    gm.levelcompletesound = &kit::sound(sounds, "LevelCompleteSound", "level_complete", false);
    gm.levelfailedsound = &kit::sound(sounds, "LevelFailedSound", "level_failed", false);
    auto& unmuted = sounds.addComponent<game::IgnoreAudioListener>();
    unmuted.ignorelistner = {gm.levelcompletesound->getComponent<engine::AudioSource>(),
                             gm.levelfailedsound->getComponent<engine::AudioSource>()};
    auto& voice = sounds.addComponent<game::SoundHandler>();
    auto& voiceSource = sounds.addComponent<engine::AudioSource>();
    voiceSource.playOnAwake = false;
    voice.audioSource = &voiceSource;
    voice.sounds = s.voiceOverLines;

    // Session numbers.
    gm.playerHealth = s.playerHealth;
    gm.alwaysActiveEnemies = s.alwaysActiveEnemies;
    gm.enemyCounter = s.enemyCounter;
    gm.advancedCounter1 = s.advancedCounters[0];
    gm.advancedCounter2 = s.advancedCounters[1];
    gm.advancedCounter3 = s.advancedCounters[2];
    gm.enemies = templates(kEnemies);
    gm.Advancedmode_enemies_1 = templates(kAdvanced1);
    gm.Advancedmode_enemies_2 = templates(kAdvanced2);
    gm.Advancedmode_enemies_3 = templates(kAdvanced3);
    gm.FlyingEnemy = templates(kFlyers);
    gm.blast = {kBlastTemplate};

    // Each form's return button calls the switch whose column holds that form, so the form
    // in control is the one that returns. They count as switch buttons: modes without
    // switching hide them with the others.
    const std::pair<GameManager::ObjectRef*, game::Switch> returns[] = {
        {&gm.carCanvas, game::Switch::CarToRobot},
        {&gm.dragon_canvas, game::Switch::FlyerToRobot},
        {&gm.minidragoncanvas, game::Switch::FlyerToRobot},
        {&gm.minidragon2Canvas, game::Switch::FlyerToRobot},
        {&gm.dinoCanvas, game::Switch::BeastToRobot},
        {&gm.elephantCanvas, game::Switch::BeastToRobot},
        {&gm.bullCanvas, game::Switch::BeastToRobot}};
    for (const auto& [canvas, number] : returns) {
        engine::Transform* found = (*canvas)->transform().find("ReturnButton");
        if (!found) continue;
        GameObject* button = &found->gameObject();
        auto* b = button->getComponent<engine::Button>();
        if (!b) b = &button->addComponent<engine::Button>();
        b->onClick.bind(gm, "Transformation", engine::Value(static_cast<int>(number)));
        kit::shortcut(*button, "Return");
        gm.transformBtn.emplace_back(button);
    }
}

void registerGamePlayTemplates(engine::World& world, const DataTables& data) {
    // A level cannot be played without its enemies: missing kinds stop the start-up.
    std::vector<std::string> kinds = {kEnemyCar};
    auto add = [&](const auto& names) {
        kinds.insert(kinds.end(), std::begin(names), std::end(names));
    };
    add(kEnemies);
    add(kAdvanced1);
    add(kAdvanced2);
    add(kAdvanced3);
    add(kFlyers);
    data.requireEnemyKinds(kinds, "the level scene");
    registerEnemyTemplates(world, data);
    registerWalkerTemplates(world);
}

}  // namespace content
