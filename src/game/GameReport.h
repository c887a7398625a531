#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

// Fills the game's keys of a run report: mode, level, outcome, points, coins, player
// health and enemies alive. Keys that do not apply (no level session in the scene) stay null.
void fillReport(engine::World& world, nlohmann::ordered_json& report);

}  // namespace game
