#pragma once

#include "app/Options.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/Window.h"

namespace engine {
class World;
}

namespace app {

// How the window opens: as the display settings were stored, with --fullscreen and
// --window-size on top for this run; a benchmark draws without vsync.
engine::Window::Options windowOptions(const Options& options, const engine::DisplayMode& stored,
                                      bool benchmark);

// From now on each change of the world's display settings reaches the window. Only what
// changed is applied, so what the command line chose holds until the player changes that
// setting.
void linkDisplay(engine::World& world, engine::Window& window);

// F11: the window goes in or out of fullscreen, and that is kept as the player's choice.
void toggleFullscreen(engine::World& world, engine::Window& window);

}  // namespace app
