#pragma once

#include "content/DataTables.h"
#include "content/LevelContent.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// The level scene: every level root, the player forms with their cameras and canvases, the
// HUD and dialogs, and the session components that drive them.
void buildGamePlay(engine::Scene& scene, const DataTables& data);

// Templates the level scene spawns: enemies and effects.
void registerGamePlayTemplates(engine::World& world, const DataTables& data);

}  // namespace content
