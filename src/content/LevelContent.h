#pragma once

#include <memory>
#include <string>

#include "content/DataTables.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace engine {
class GameObject;
class World;
struct AnimatorController;
}  // namespace engine

namespace content {

inline constexpr const char* kBlastTemplate = "Blast";
inline constexpr const char* kEnemyBullet = "EnemyBullet";
inline constexpr const char* kCoinBurst = "CoinBurst";
inline constexpr const char* kRobotWreck = "RobotWreck";
inline constexpr const char* kCamel = "Camel";
inline constexpr const char* kEnemyCar = "EnemyCar";
inline constexpr const char* kEnemyMissile = "EnemyMissile";
inline constexpr const char* kEnemyMissileHeavy = "EnemyMissileHeavy";
inline constexpr const char* kTrafficCar = "TrafficCar";
inline constexpr const char* kParkedVan = "ParkedVan";
inline constexpr const char* kBarrel = "Barrel";
inline constexpr const char* kCarWreck = "CarWreck";
inline constexpr const char* kHitSparks = "HitSparks";
inline constexpr const char* kFireEffect = "FireEffect";
// Enemies' bodies, and their sight and firing ranges, which meet neither each other nor
// those bodies. Cameras look for walls on the default layer only, so they do not stop at
// enemies.
inline constexpr int kEnemyLayer = 8;
inline constexpr int kSensingLayer = 9;
// Levels from this index on have enemy cars waiting.
inline constexpr int kEnemyCarsFromLevel = 10;

// Ground, buildings and props of a level root, walkable for the navigation mesh. Levels
// from `enemyCarsFrom` on also get the layout's enemy cars.
void addLevelGeometry(engine::GameObject& levelRoot, const LayoutData& layout, bool enemyCars);

// Scenery that is only seen: a model or primitive at a place and heading (degrees about y),
// with no collider, so it never changes a fight.
engine::GameObject& decoration(engine::GameObject& parent, std::string name, const char* mesh,
                               engine::Vec3 at, float heading,
                               engine::Color color = engine::Color::white());
// A flat strip laid on the ground (roads, pavements, markings), `size` x by z, with a surface
// pattern; nothing stands under it, so it casts no shadow.
void strip(engine::GameObject& parent, std::string name, engine::Vec3 centre, engine::Vec3 size,
           float heading, engine::Color color, const char* texture);

// One enemy robot, car (or flyer) and enemy bullet, as their templates build them.
void buildRobot(engine::GameObject& root, const RobotKind& kind,
                const std::shared_ptr<const engine::AnimatorController>& controller);
void buildCar(engine::GameObject& root, const CarKind& kind);
void buildEnemyBullet(engine::GameObject& root);

// The enemy robot and car kinds, traffic cars, barrels, and their missiles, wrecks and
// effects.
void registerEnemyTemplates(engine::World& world, const DataTables& data);

}  // namespace content
