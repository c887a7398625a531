#pragma once

#include "content/DataTables.h"

namespace engine {
class GameObject;
class Scene;
class World;
}  // namespace engine

// The walking forms of the level scenes: the robot, tiger, elephant, dino and bull, each with
// its third-person controls, animator, attacks, hit volumes, effects and sounds, its follow
// camera and its control canvas. Everything is built hidden; the form switching shows it.
namespace content {

inline constexpr const char* kPlayerBullet = "PlayerBullet";
inline constexpr const char* kPlayerRocket = "PlayerRocket";

struct WalkerForm {
    engine::GameObject* form = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;
};

// The robot keeps the layout enemies and the HUD rely on: child 0 "AimPoint", 1 "Body",
// 2 "Guns" (the rocket launcher, with the two machine guns under it). It is tinted by the
// stored robot selection.
WalkerForm buildRobotForm(engine::Scene& scene, const DataTables& data);
// The beasts keep child 0 "Body", 1 "Parts", 2 "AimPoint" (what enemies aim at). Their
// canvases hold a "ReturnButton" for the form switching to wire.
WalkerForm buildTiger(engine::Scene& scene, const DataTables& data);
WalkerForm buildElephant(engine::Scene& scene, const DataTables& data);
WalkerForm buildDino(engine::Scene& scene, const DataTables& data);
WalkerForm buildBull(engine::Scene& scene, const DataTables& data);

// The shots of the robot's guns.
void registerWalkerTemplates(engine::World& world);

}  // namespace content
