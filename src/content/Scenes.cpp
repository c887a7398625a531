#include "content/Scenes.h"

#include "platform/core/World.h"

namespace content {

void registerScenes(engine::World& world) {
    // Nothing in it: scripts and tests can run before the game's scenes exist.
    world.scenes().add(kEmptyScene, 0, [](engine::Scene&) {});
}

}  // namespace content
