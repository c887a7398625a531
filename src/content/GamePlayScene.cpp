/*
 * Assembles the playable level scene around a GameManager that the scene already holds:
 * buildGamePlay creates levels, points, forms, cameras and sounds, and stores references to them
 * in that manager. The order matters, because later steps read fields set by earlier ones: the car
 * camera needs the cars, the car canvas needs that camera, the button dressing needs the robot,
 * and the return buttons need the canvases. The enemy name tables serve both entry points:
 * registerGamePlayTemplates checks them against the data, and buildGamePlay hands the same names
 * to the manager as template references.
 */
#include "content/GamePlayScene.h"

#include "content/LevelContent.h"
#include "content/LevelFeatures.h"
#include "content/SceneKit.h"
#include "content/forms/CarForms.h"
#include "content/forms/FlyerForms.h"
#include "content/forms/WalkerForms.h"
#include "game/menus/CharacterBtns.h"
#include "game/menus/IgnoreAudioListener.h"
#include "game/menus/SoundHandler.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "game/session/ObjectSpawner.h"
#include "game/session/OnEnablerobottransform.h"
#include "game/session/SpawnLocation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using game::GameManager;

namespace {

// Ground enemies, the three advanced sets (robot kinds of data/enemies.json) and the flyers
// of the air mode.
const char* const kEnemies[] = {"EnemyRobotSoldier", "EnemyRobotGunner", "EnemyRobotHeavy"};
const char* const kAdvanced1[] = {"EnemyRobotRaider", "EnemyRobotSniper"};
const char* const kAdvanced2[] = {"EnemyRobotBrute", "EnemyRobotRaider", "EnemyDroid"};
const char* const kAdvanced3[] = {"EnemyRobotElite", "EnemyRobotSniper", "EnemyRobotBrute"};
const char* const kFlyers[] = {"FlyingEnemyDrone", "FlyingEnemyWasp", "FlyingEnemyHawk"};

// Taking the array by reference lets N be deduced, so a name added to a table is picked up without
// a separate count.
template <size_t N>
std::vector<engine::TemplateRef> templates(const char* const (&names)[N]) {
    std::vector<engine::TemplateRef> out;
    for (const char* name : names) out.push_back({name});
    return out;
}

void buildLevels(engine::Scene& scene, const DataTables& data) {
    GameObject& levels = kit::root(scene, "Levels");
    for (size_t i = 0; i < data.levels.size(); ++i) {
        GameObject& level = kit::object(levels, "Level " + std::to_string(i + 1), {}, false);
        // Layouts repeat when there are more levels than layouts: with 3 layouts, Level 5 has
        // index 4 and takes layouts[1]. At least one layout must be loaded whenever there are
        // levels, or the remainder divides by zero.
        const LayoutData& layout = data.layouts[i % data.layouts.size()];
        // The threshold is compared with the zero-based index, while the object names count from
        // one: a threshold of 3 would first apply to Level 4.
        addLevelGeometry(level, layout, static_cast<int>(i) >= kEnemyCarsFromLevel);
        addLevelFeatures(level, layout);
        auto& stats = level.addComponent<game::LevelStats>();
        const LevelData& d = data.levels[i];
        stats.time = d.time;
        stats.pointsToWin = d.pointsToWin;
        stats.showtext = d.showtext;
        stats.message = d.message;
        stats.freemode = d.freemode;
    }
}

// Makes a root with one child per point, in the order of the data and numbered from zero, such as
// "spawnPoints 0". An empty list leaves a root without children.
GameObject& pointGroup(engine::Scene& scene, const char* name, const std::vector<Vec3>& points,
                       bool spawnIndices) {
    GameObject& group = kit::root(scene, name);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& p = kit::object(group, std::string(name) + " " + std::to_string(i), points[i]);
        // The index equals the point's place in the data, so reordering the points renumbers the
        // spawn locations.
        if (spawnIndices) p.addComponent<game::SpawnLocation>().SetIndex(static_cast<int>(i));
    }
    return group;
}

}  // namespace

// Expects the GameManager, the transform buttons and their CharacterBtns to be in the scene
// already, since it looks them up instead of creating them.
void buildGamePlay(engine::Scene& scene, const DataTables& data) {
    const SessionData& s = data.session;

    // The session objects, the HUD and the dialogs come from the scene's file.
    GameManager& gm = kit::find<GameManager>(scene, "GameManager");

    buildLevels(scene, data);
    gm.Levels = scene.world().find("Levels") ? scene.world().find("Levels") : nullptr;
    gm.playerPosition = &pointGroup(scene, "playerPosition", s.startPoints, false);
    gm.spawnPoints = &pointGroup(scene, "spawnPoints", s.spawnPoints, true);
    gm.spawnPoints->addComponent<game::ObjectSpawner>();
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

    // One camera and one canvas serve all three cars, so the cars are built first and the camera
    // before the canvas that takes it.
    gm.carCamera =
        &buildCarCamera(scene, {gm.Car1Player.get(), gm.Car2Player.get(), gm.Car3Player.get()});
    gm.dragonCamera = dragon.camera;
    gm.minidragonCamera = miniDragon.camera;
    gm.minidragon2Camera = miniDragon2.camera;

    gm.carCanvas = &buildCarCanvas(scene, *gm.carCamera);
    gm.dragon_canvas = dragon.canvas;
    gm.minidragoncanvas = miniDragon.canvas;
    gm.minidragon2Canvas = miniDragon2.canvas;

    // The switch buttons are the file's; their dressing takes the robot's painted parts and
    // the three robots' colours.
    for (const char* name : {"CarButton", "FlyerButton", "BeastButton"}) {
        // These three enter transformBtn in the order car, flyer, beast; the return buttons are
        // appended after them at the end of the function.
        gm.transformBtn.emplace_back(
            &kit::find(scene, std::string("GeneralUI/TransformButtons/") + name));
    }
    auto& dressing = kit::find<game::CharacterBtns>(scene, "GeneralUI/TransformButtons");
    dressing.Robotcolor = s.robotColours;
    dressing.Handcolor = s.robotHandColours;
    // Sorts the robot's renderers by mesh name, body parts into one list and hands into the other.
    // A part with a different mesh name lands in neither, so renaming a mesh in the form must be
    // matched here.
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

    // Sounds: the outcome sounds play through the muted listener.
    GameObject& sounds = kit::root(scene, "Sounds");
    gm.levelcompletesound = &kit::sound(sounds, "LevelCompleteSound", "level_complete", false);
    gm.levelfailedsound = &kit::sound(sounds, "LevelFailedSound", "level_failed", false);
    auto& unmuted = sounds.addComponent<game::IgnoreAudioListener>();
    unmuted.ignorelistner = {gm.levelcompletesound->getComponent<engine::AudioSource>(),
                             gm.levelfailedsound->getComponent<engine::AudioSource>()};
    // The outcome jingles follow the player's music volume.
    for (GameObject* jingle : {gm.levelcompletesound.get(), gm.levelfailedsound.get()}) {
        jingle->getComponent<engine::AudioSource>()->category = engine::AudioCategory::Music;
    }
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
    // These references carry names only; registerGamePlayTemplates checks the same tables against
    // the data, so the two stay in step.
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
    // The table holds pointers to the manager's fields, which are read only now, so each canvas
    // must have been assigned above. The robot's own canvas is not listed, as every switch here
    // leads to the robot.
    for (const auto& [canvas, number] : returns) {
        engine::Transform* found = (*canvas)->transform().find("ReturnButton");
        // A canvas without a ReturnButton is skipped and adds nothing to transformBtn.
        if (!found) continue;
        GameObject* button = &found->gameObject();
        auto* b = button->getComponent<engine::Button>();
        if (!b) b = &button->addComponent<engine::Button>();
        // The method is bound by name and the switch travels as a plain integer, so Transformation
        // must exist on the manager under this exact name.
        b->onClick.bind(gm, "Transformation", engine::Value(static_cast<int>(number)));
        kit::shortcut(*button, "Return");
        gm.transformBtn.emplace_back(button);
    }
}

void registerGamePlayTemplates(engine::World& world, const DataTables& data) {
    // A level cannot be played without its enemies: missing kinds stop the start-up.
    std::vector<std::string> kinds = {kEnemyCar};
    // Generic because the tables differ in length and therefore in type. Repeats are kept: with
    // the enemy car the list has 1 + 3 + 2 + 3 + 3 + 3 = 15 entries, EnemyRobotRaider among them
    // twice.
    auto add = [&](const auto& names) {
        kinds.insert(kinds.end(), std::begin(names), std::end(names));
    };
    add(kEnemies);
    add(kAdvanced1);
    add(kAdvanced2);
    add(kAdvanced3);
    add(kFlyers);
    // Runs before the registrations below, so a DataError here leaves none of them half done.
    data.requireEnemyKinds(kinds, "the level scene");
    registerEnemyTemplates(world, data);
    registerLevelFeatureTemplates(world, data);
    registerWalkerTemplates(world);
}

}  // namespace content
