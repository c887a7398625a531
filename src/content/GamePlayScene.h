#pragma once

#include "content/DataTables.h"
#include "content/LevelContent.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// The level scene's C++ part, run after data/scenes/GamePlay.json has laid out the session
// objects, the HUD and the dialogs: every level root, the spawn points, the player forms
// with their cameras and control canvases, the sounds and the session numbers.
void buildGamePlay(engine::Scene& scene, const DataTables& data);

// Templates the level scene spawns: enemies and effects.
void registerGamePlayTemplates(engine::World& world, const DataTables& data);

}  // namespace content
