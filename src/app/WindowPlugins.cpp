/*
 * Joins keys, pointer input, UI drawing and developer overlays to a window run. install makes one
 * WindowUi owned by the world, then hands the window and the world callbacks that share it by
 * reference. An event goes to the overlay first and the router second; what neither consumes is
 * left to the window. Sizes are pushed once on install and again whenever the window's size
 * changes.
 */
#include "app/WindowPlugins.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/console/DevOverlay.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlInputRouter.h"
#include "platform/render/Window.h"
#include "platform/sdk/Screen.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"

namespace app {
namespace {

// Everything the plug-ins keep for the run. A service of the world, so it goes with the
// world, before the window and its GL context.
struct WindowUi {
    // The declaration order matters: members are built from top to bottom, and the router is given
    // the address of events, the overlay the renderer.
    engine::UiEventSystem events;
    engine::SdlInputRouter router;
    engine::UiRenderer renderer;
    engine::DevOverlay overlay;
    std::chrono::steady_clock::time_point lastDraw = std::chrono::steady_clock::now();

    WindowUi(engine::World& world, engine::KeyMap map)
        : events(world), router(world, std::move(map), &events), overlay(world, renderer) {
        renderer.setEventSystem(&events);
    }
};

void resize(engine::World& world, WindowUi& ui, engine::Window& window) {
    int w = 0, h = 0, fbW = 0, fbH = 0;
    SDL_GetWindowSize(window.handle(), &w, &h);
    window.drawableSize(&fbW, &fbH);
    // On a high-density display the two sizes differ, say 1280x720 window units for 2560x1440
    // pixels, so the router gets both, while the UI and Screen get pixels only.
    ui.router.setWindowSize(w, h, fbW, fbH);
    ui.events.setScreenSize(fbW, fbH);
    engine::Screen::of(world).setSize(fbW, fbH);
}

void install(WindowContext& c) {
    engine::World& world = c.world;
    engine::Window& window = c.window;
    engine::KeyBindings& bindings = engine::KeyBindings::of(world);
    WindowUi& ui = world.setService(std::make_unique<WindowUi>(world, bindings.map()));
    bindings.listen([&ui](const engine::KeyMap& map) { ui.router.setKeyMap(map); });
    resize(world, ui, window);
    c.eventHandlers.push_back([&world, &ui, &window, &bindings](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // There is no return here: the overlay and the router still get to see the size
            // change.
            resize(world, ui, window);
        }
        if (ui.overlay.handle(e)) return true;
        // The router sees every key, but the window's own keys (pause, fullscreen,
        // screenshot) go on to the window too, except while a binding waits for a press.
        const bool windowKey = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                               (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F11 ||
                                e.key.keysym.sym == SDLK_F12);
        // Read before the router runs, so it tells the state the key arrived in, even if handling
        // the key ends the wait.
        const bool waiting = bindings.waiting();
        return ui.router.handle(e) && (!windowKey || waiting);
    });
    world.hooks().beginFrame.push_back([&ui] { ui.router.beginFrame(); });
    c.overlayDrawers.push_back([&ui, &world](int fbWidth, int fbHeight) {
        const auto now = std::chrono::steady_clock::now();
        // Measured on the steady clock, so the overlay keeps its pace when the game's time is
        // scaled or held.
        ui.overlay.update(std::chrono::duration<double>(now - ui.lastDraw).count());
        ui.lastDraw = now;
        ui.renderer.draw(world, fbWidth, fbHeight);
        ui.overlay.draw(fbWidth, fbHeight);
    });
}

}  // namespace

WindowHooks gameWindowHooks() {
    WindowHooks hooks;
    hooks.audioDevice = [](bool mute) { return engine::makeSdlAudioDevice(mute); };
    hooks.install.push_back(install);
    hooks.install.push_back([](WindowContext& c) { AdOverlay::install(c.world); });
    return hooks;
}

}  // namespace app
