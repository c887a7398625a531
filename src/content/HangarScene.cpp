/*
 * Builds the hangar, a scene made in code where the player tries four forms against a few enemies.
 * buildHangar registers templates, creates the GameManager and a single level with ground, scenery
 * and a laser gate, then fills the manager with points, enemies and the first form. The HUD is
 * connected to the same manager, and a HangarSelector gets each form with its camera and canvas.
 * The menu buttons call the selector with a form's name, so the names in the selector's list and
 * in the menu have to agree.
 */
#include "content/HangarScene.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/LevelContent.h"
#include "content/SceneKit.h"
#include "content/forms/MachineForms.h"
#include "content/forms/WalkerForms.h"
#include "game/forms/HangarSelector.h"
#include "game/forms/LaserDestroyer.h"
#include "game/outcome/UIManager.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "game/session/TimerUI.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kGroundSize = 240;
// Long enough and out of reach, so the hangar is for trying the forms, not for winning.
constexpr float kSessionSeconds = 3600;
constexpr int kUnreachablePoints = 100000000;

const char* const kFlyers[] = {"FlyingEnemyDrone", "FlyingEnemyWasp", "FlyingEnemyHawk"};
const char* const kRobots[] = {"EnemyRobotSoldier", "EnemyRobotGunner"};

GameObject& points(engine::Scene& scene, const char* name, const std::vector<Vec3>& at) {
    GameObject& group = kit::root(scene, name);
    for (size_t i = 0; i < at.size(); ++i) {
        kit::object(group, std::string(name) + " " + std::to_string(i), at[i]);
    }
    return group;
}

void ground(GameObject& level) {
    // The slab is 1 thick and centred at -0.5, which puts its top at height 0, where the props and
    // targets are placed. The collider and the walkable navigation source use the same size, so
    // that paths and solid floor cover the same area.
    GameObject& g = kit::object(level, "Ground", {0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>().setSize({kGroundSize, 1, kGroundSize});
    auto& walk = g.addComponent<engine::NavMeshSource>();
    walk.size = {kGroundSize, 1, kGroundSize};
    walk.walkable = true;
    auto& look = g.addComponent<engine::MeshRenderer>();
    look.mesh = "box";
    look.color = {0.58f, 0.58f, 0.56f, 1};
    look.texture = "pavement";
    look.castShadows = false;
}

// A test ground: a concrete apron with a runway and a helipad, a hangar and a tower behind
// the start, lamps along the runway and target rings where the enemies come from. All of
// it is looks only.
void dressing(GameObject& level, const std::vector<Vec3>& targets) {
    auto& sky = level.addComponent<engine::Environment>();
    sky.cloudCover = 0.3f;
    sky.sunDirection = {0.4f, -1.0f, 0.6f};
    GameObject& d = kit::object(level, "Dressing");
    const engine::Color asphalt{0.2f, 0.2f, 0.22f, 1};
    // The flat surfaces get slightly different heights because coplanar ones would flicker where
    // they overlap. The taxiway, turned by 90, spans x from -30 to 14 and crosses the runway's
    // edge at -23, so it lies at 0.015, under the runway's 0.02.
    strip(d, "Runway", {-30, 0.02f, 20}, {14, 1, 200}, 0, asphalt, "road");
    strip(d, "Taxiway", {-8, 0.015f, -20}, {8, 1, 44}, 90, asphalt, "road");
    GameObject& pad =
        decoration(d, "Helipad", "cylinder", {0, 0.03f, 0}, 0, {0.22f, 0.3f, 0.24f, 1});
    pad.transform().setLocalScale({14, 0.04f, 14});
    pad.getComponent<engine::MeshRenderer>()->castShadows = false;
    GameObject& ring =
        decoration(d, "HelipadRing", "cylinder", {0, 0.02f, 0}, 0, {0.95f, 0.8f, 0.2f, 1});
    ring.transform().setLocalScale({15, 0.04f, 15});
    ring.getComponent<engine::MeshRenderer>()->castShadows = false;
    // The uprights' inner edges are at 1.6 - 0.35 = 1.25 from the middle and the bar reaches 1.3,
    // so they overlap by 0.05 and leave no gap in the letter.
    for (auto [name, pos, size] : {std::tuple{"H left", Vec3{-1.6f, 0.06f, 0}, Vec3{0.7f, 1, 5}},
                                   std::tuple{"H right", Vec3{1.6f, 0.06f, 0}, Vec3{0.7f, 1, 5}},
                                   std::tuple{"H bar", Vec3{0, 0.06f, 0}, Vec3{2.6f, 1, 0.7f}}}) {
        strip(d, name, pos, size, 0, {0.95f, 0.95f, 0.92f, 1}, "");
    }
    // The hangar: walls, a rounded roof and an open door facing the apron.
    const Vec3 hangar{24, 0, -48};
    const engine::Color shell{0.62f, 0.64f, 0.66f, 1};
    GameObject& back = decoration(d, "HangarBack", "box", hangar + Vec3{0, 6, -12}, 0, shell);
    back.transform().setLocalScale({30, 12, 0.6f});
    back.getComponent<engine::MeshRenderer>()->texture = "panels";
    // The side walls stand at x 9 and 39 and run 24 deep from z -60, where the back wall is, to
    // -36. Nothing closes that front end, which faces the start.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& wall = decoration(d, side < 0 ? "HangarLeft" : "HangarRight", "box",
                                      hangar + Vec3{side * 15, 4, 0}, 0, shell);
        wall.transform().setLocalScale({0.6f, 8, 24});
        wall.getComponent<engine::MeshRenderer>()->texture = "panels";
    }
    GameObject& roof =
        decoration(d, "HangarRoof", "cylinder", hangar + Vec3{0, 8, 0}, 0, {0.5f, 0.52f, 0.55f, 1});
    // Tipping the cylinder by 90 lays its axis along the hangar, so the scale's y of 24 becomes
    // the roof's length and its z the height. The width of 30.6 is the 30 between the wall centres
    // plus one wall thickness, which covers both outer faces.
    roof.transform().setLocalEulerAngles({90, 0, 0});
    roof.transform().setLocalScale({30.6f, 24, 9});
    roof.getComponent<engine::MeshRenderer>()->texture = "panels";
    GameObject& floor = decoration(d, "HangarFloor", "box", hangar + Vec3{0, 0.05f, 0}, 0,
                                   {0.35f, 0.36f, 0.38f, 1});
    floor.transform().setLocalScale({29, 0.1f, 23});
    // The control tower.
    const Vec3 tower{-52, 0, -40};
    // The tower stacks without gaps: the shaft ends at 14, the cab fills 14 to 17 and the cap 17
    // to 17.6. Changing one height means moving the pieces above it.
    GameObject& shaft =
        decoration(d, "TowerShaft", "box", tower + Vec3{0, 7, 0}, 0, {0.75f, 0.72f, 0.66f, 1});
    shaft.transform().setLocalScale({5, 14, 5});
    shaft.getComponent<engine::MeshRenderer>()->texture = "wall";
    GameObject& cab =
        decoration(d, "TowerCab", "cylinder", tower + Vec3{0, 15.5f, 0}, 0, {0.2f, 0.3f, 0.4f, 1});
    cab.transform().setLocalScale({8, 3, 8});
    GameObject& cap = decoration(d, "TowerCap", "cylinder", tower + Vec3{0, 17.3f, 0}, 0,
                                 {0.85f, 0.85f, 0.85f, 1});
    cap.transform().setLocalScale({9, 0.6f, 9});
    int n = 0;
    // Ten rows from -70 to 110 with two lamps each give 20 lamps. They stand 8.5 from the runway's
    // centre line at -30, which is 1.5 beyond its edge, and the two sides are turned opposite
    // ways.
    for (float z = -70; z <= 110; z += 20) {
        for (float x : {-38.5f, -21.5f})
            decoration(d, "RunwayLamp " + std::to_string(++n), "lamp_post", {x, 0, z},
                       x < -30 ? 90.0f : -90.0f);
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        GameObject& t = decoration(d, "TargetRing " + std::to_string(i + 1), "cylinder",
                                   targets[i] + Vec3{0, 0.03f, 0}, 0, {0.85f, 0.15f, 0.12f, 1});
        t.transform().setLocalScale({8, 0.04f, 8});
        t.getComponent<engine::MeshRenderer>()->castShadows = false;
        GameObject& inner = decoration(d, "TargetCentre " + std::to_string(i + 1), "cylinder",
                                       targets[i] + Vec3{0, 0.05f, 0}, 0, {0.95f, 0.95f, 0.9f, 1});
        inner.transform().setLocalScale({4, 0.04f, 4});
        inner.getComponent<engine::MeshRenderer>()->castShadows = false;
    }
    int crates = 0;
    for (Vec3 at : {Vec3{10, 0, -36}, Vec3{11.4f, 0, -36}, Vec3{10.7f, 1.2f, -36}, Vec3{36, 0, -34},
                    Vec3{-20, 0, 20}}) {
        ++crates;
        decoration(d, "Crate " + std::to_string(crates), "crate", at, 10.0f * crates);
    }
    for (int i = 0; i < 14; ++i) {
        // Steps of 0.45 radians put the fourteenth tree at 5.85, just short of the full circle of
        // 6.28, so the ring closes almost evenly and no tree lands on the first. The radius of 105
        // keeps them on the ground, which reaches 120 each way.
        const float a = 0.45f * static_cast<float>(i);
        decoration(d, "Tree " + std::to_string(i + 1), "tree",
                   {std::cos(a) * 105, 0, std::sin(a) * 105}, 40.0f * i);
    }
}

void laserGate(GameObject& level, Vec3 at) {
    GameObject& gate = kit::object(level, "LaserGate", at);
    // The trigger stands on the ground and is 3 high, while the visible beam is only 0.2 thick at
    // mid height, so an object can touch the gate without touching the glow. As a trigger it
    // reports contact without blocking movement.
    auto& beam = gate.addComponent<engine::BoxCollider>();
    beam.setSize({16, 3, 0.4f});
    beam.setCenter({0, 1.5f, 0});
    beam.setIsTrigger(true);
    gate.addComponent<game::LaserDestroyer>();
    GameObject& glow = kit::object(gate, "Beam", {0, 1.5f, 0});
    glow.transform().setLocalScale({16, 0.2f, 0.2f});
    auto& look = glow.addComponent<engine::MeshRenderer>();
    look.mesh = "cylinder";
    look.color = {1, 0.1f, 0.1f, 1};
}

}  // namespace

void buildHangar(engine::Scene& scene, const DataTables& data) {
    engine::World& world = scene.world();
    registerMachineTemplates(world);
    registerWalkerTemplates(world);

    GameObject& systems = kit::root(scene, "GameManager");
    auto& gm = systems.addComponent<game::GameManager>();
    systems.addComponent<game::playerPreferenceManagerScript>();
    kit::root(scene, "UIManager").addComponent<game::UIManager>();

    GameObject& levels = kit::root(scene, "Levels");
    GameObject& level = kit::object(levels, "Hangar Level", {}, false);
    auto& stats = level.addComponent<game::LevelStats>();
    stats.time = kSessionSeconds;
    stats.pointsToWin = kUnreachablePoints;
    ground(level);
    // These four centres are repeated as the spawn points further down; change both lists
    // together, or the rings no longer mark where the enemies come from.
    dressing(level, {{40, 0, 70}, {-40, 0, 70}, {0, 0, 90}, {60, 0, 40}});
    laserGate(level, {0, 0, 45});
    const auto place = [&](const char* kind, Vec3 at, float heading) {
        world.instantiate(kind, at, engine::Quat::euler(0, heading, 0), &level.transform());
    };
    for (float x : {-26.0f, -22.0f, -18.0f}) place(kBarrel, {x, 0, 20}, 0);
    place(kTrafficCar, {-14, 0, 34}, 90);
    place(kParkedVan, {14, 0, 34}, -90);
    gm.Levels = &levels;

    // Above the ground by half the helicopter's hull, which starts the session there.
    gm.playerPosition = &points(scene, "playerPosition", {{0, 0.9f, 0}});
    gm.spawnPoints =
        &points(scene, "spawnPoints", {{40, 0, 70}, {-40, 0, 70}, {0, 0, 90}, {60, 0, 40}});
    GameObject& air = points(scene, "CarSpawnAi", {{70, 0, 100}, {-70, 0, 100}});
    for (int i = 0; i < air.transform().childCount(); ++i) {
        gm.CarSpawnAi.emplace_back(&air.transform().child(i).gameObject());
    }
    for (const char* flyer : kFlyers) gm.FlyingEnemy.push_back({flyer});
    for (const char* robot : kRobots) gm.enemies.push_back({robot});
    // Taken from the list just filled, so it is 2 now and follows any name added to kRobots.
    gm.enemyCounter = static_cast<int>(gm.enemies.size());
    gm.playerHealth = data.session.playerHealth;
    gm.blast = {kBlastTemplate};

    GameObject& robots = kit::root(scene, "EnemyRobots");
    world.instantiate(kRobots[0], {40, 0, 70}, engine::Quat::euler(0, 180, 0), &robots.transform());
    world.instantiate(kRobots[1], {-40, 0, 70}, engine::Quat::euler(0, 180, 0),
                      &robots.transform());

    const MachineForm heli = buildHelicopter(scene, {0, 0.9f, 0});
    const MachineForm jet = buildJet(scene, {14, 0.8f, -6});
    const MachineForm tank = buildTank(scene, {-14, 0, -6});
    const WalkerForm tiger = buildTiger(scene, data);
    // buildTiger takes no position, unlike the three machine builders, so the form is moved to its
    // place behind the start afterwards.
    tiger.form->transform().setPosition({0, 0, -14});
    // The session starts on the helicopter; the selector switches from there.
    gm.robotPlayer = heli.form;
    gm.mainCamera = heli.camera;
    gm.player_Canvas = heli.canvas;

    // The HUD as the level scene lays it out: health at the top left, the level in the
    // middle, the clock at the top right.
    GameObject& hud = kit::canvas(scene, "GeneralUI", 1, true);
    hud.getComponent<engine::Canvas>()->navigable = false;
    gm.generalUI = &hud;
    GameObject& bars = kit::object(hud, "Bars", {}, false);
    gm.bars = &bars;
    gm.healthbar = &kit::bar(bars, "HealthBar", {}, {300, 16}, {0.9f, 0.18f, 0.15f, 1});
    // Both pieces are looked up by name and pinned to the same offset so that the bar stays on its
    // background; the names must match those kit::bar gives them.
    for (const char* part : {"HealthBarBack", "HealthBar"}) {
        kit::pin(bars.transform().find(part)->gameObject(), kit::kTopLeft, {170, -40});
    }
    gm.levelnotext = &kit::text(hud, "LevelNoText", "", {}, 30, {240, 48});
    kit::pin(gm.levelnotext->gameObject(), kit::kTop, {0, -38});
    GameObject& timer = kit::object(hud, "Timer");
    auto& timerUI = timer.addComponent<game::TimerUI>();
    timerUI.timertxt = &kit::text(timer, "TimerText", "00 : 00", {}, 30, {160, 48});
    kit::pin(timerUI.timertxt->gameObject(), kit::kTopRight, {-110, -40});
    GameObject& warning = kit::panel(timer, "TimerLeftPanel", {}, {200, 72}, false);
    kit::pin(warning, kit::kTop, {0, -110});
    timerUI.timerleftpanel = &warning;
    timerUI.timelefttxt = &kit::text(warning, "TimeLeftText", "", {0, 0}, 44, {180, 64});

    auto& selector = kit::root(scene, "HangarSelector").addComponent<game::HangarSelector>();
    // Each entry ties a name to one form, its camera and its canvas. startForm must be one of
    // these names and stand for the form already given to the manager above, or manager and
    // selector would begin with different machines.
    selector.forms = {{"Helicopter", heli.form, heli.camera, heli.canvas},
                      {"Jet", jet.form, jet.camera, jet.canvas},
                      {"Tank", tank.form, tank.camera, tank.canvas},
                      {"Tiger", tiger.form, tiger.camera, tiger.canvas}};
    selector.startForm = "Helicopter";
    // The machines to try, in a row under the level, clear of every form's controls.
    GameObject& picker = kit::canvas(scene, "HangarMenu", 3, true);
    // Buttons 180 wide at steps of 190 leave gaps of 10, and the centres -285, -95, 95 and 285 lie
    // evenly about the middle. A fifth button would need a new starting x.
    float x = -285;
    for (const char* name : {"Helicopter", "Jet", "Tank", "Tiger"}) {
        // The name is both the label and the argument passed to Pick, so it must match an entry in
        // the selector's forms.
        engine::Button& b = kit::button(picker, std::string(name) + "Button", name, {}, selector,
                                        "Pick", engine::Value(std::string(name)));
        kit::pin(kit::resize(b, {180, 48}).gameObject(), kit::kTop, {x, -170});
        x += 190;
    }
}

}  // namespace content
