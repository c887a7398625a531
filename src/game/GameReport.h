#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

// Fills the game's keys of a run report: mode, level, outcome, points, coins, player
// health and enemies alive. Keys that do not apply (no level session in the scene) stay null.
void fillReport(engine::World& world, nlohmann::ordered_json& report);

// Feeds the game's part of a frame's state to `mix`, in a fixed order: health, score,
// coins and the enemies' health. Replays compare it frame by frame.
void hashState(engine::World& world, const std::function<void(double)>& mix);

}  // namespace game
