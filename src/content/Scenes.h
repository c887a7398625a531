#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kEmptyScene = "Empty";

// Registers the game's scenes, in build order, and their templates.
void registerScenes(engine::World& world);

}  // namespace content
