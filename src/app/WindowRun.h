#pragma once

#include <SDL_events.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "app/Options.h"
#include "platform/audio/AudioDevice.h"

namespace engine {
class World;
class Window;
}  // namespace engine

namespace app {

// Offered every window event in order; the first to return true consumes it.
using EventHandler = std::function<bool(const SDL_Event&)>;
// Called after the 3D pass of every frame, in order, with the framebuffer's size.
using OverlayDrawer = std::function<void(int fbWidth, int fbHeight)>;
// The sound output of a window run; `mute` comes from --mute.
using AudioDeviceFactory = std::function<std::unique_ptr<engine::AudioDevice>(bool mute)>;

// What a plug-in sees once the window and the world exist (before the first scene loads).
// The context itself lasts only for the install call; the world and window it names last
// for the whole run.
struct WindowContext {
    engine::World& world;
    engine::Window& window;
    std::vector<EventHandler>& eventHandlers;
    std::vector<OverlayDrawer>& overlayDrawers;
};

// How other modules join the window run: input routing and the console add event
// handlers, UI drawing adds an overlay drawer, audio supplies the device.
struct WindowHooks {
    AudioDeviceFactory audioDevice;  // empty: the silent device
    std::vector<std::function<void(WindowContext&)>> install;
};

// The game in a window until it quits, the window closes, the script or --seconds ends,
// or the last --screenshot-at is taken. Returns the exit code (see --help).
int runWindow(const Options& options, const WindowHooks& hooks, std::ostream& out,
              std::ostream& err);

}  // namespace app
