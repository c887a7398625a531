#pragma once

#include "content/DataTables.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kTurtle = "Turtle";
inline constexpr const char* kParkedTruck = "ParkedTruck";
inline constexpr const char* kParkedCar = "ParkedCar";

// What a level root holds besides its ground, buildings and enemies: the band below the
// ground the player falls through and the catch volume below it, the water, the
// turtle by the water, and the parked cars and trucks of the layout that keep their own
// health (and the traffic that comes from the pool).
void addLevelFeatures(engine::GameObject& levelRoot, const LayoutData& layout);

// The turtle, the parked truck and car; makes the traffic cars and vans poolable.
void registerLevelFeatureTemplates(engine::World& world, const DataTables& data);

}  // namespace content
