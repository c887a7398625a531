#pragma once

#include "app/Options.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/Window.h"

namespace engine {
class World;
}

namespace app {

// Brings the window to the world's display settings (as stored, read by then), except what
// the command line chose for this run (--fullscreen, --window-size; a benchmark draws
// without vsync). From then on each change of the settings reaches the window; only what
// changed is applied, so the command line's choices hold until the player changes that
// setting.
void linkDisplay(engine::World& world, engine::Window& window, const Options& options,
                 bool benchmark);

// F11: the window goes in or out of fullscreen, and that is kept as the player's choice.
void toggleFullscreen(engine::World& world, engine::Window& window);

}  // namespace app
