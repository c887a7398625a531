/*
 * Ties the window to the stored display settings in both directions, from opening it to passing on
 * later changes and writing F11's result back.
 */
#include "app/DisplayLink.h"

#include "platform/core/World.h"

namespace app {

engine::Window::Options windowOptions(const Options& options, const engine::DisplayMode& stored,
                                      bool benchmark) {
    engine::Window::Options w;
    w.width = options.windowSize ? options.windowSize->width : stored.width;
    w.height = options.windowSize ? options.windowSize->height : stored.height;
    w.fullscreen = options.fullscreen || stored.fullscreen;
    w.vsync = !benchmark && stored.vsync;
    return w;
}

void linkDisplay(engine::World& world, engine::Window& window) {
    engine::DisplaySettings& display = engine::DisplaySettings::of(world);
    // Holds the window by reference, so the window must outlive this listener.
    display.listen([&window](const engine::DisplayMode& before, const engine::DisplayMode& after) {
        if (after.width != before.width || after.height != before.height) {
            window.setSize(after.width, after.height);
        }
        if (after.fullscreen != before.fullscreen) window.setFullscreen(after.fullscreen);
        if (after.vsync != before.vsync) window.setVsync(after.vsync);
    });
}

void toggleFullscreen(engine::World& world, engine::Window& window) {
    window.toggleFullscreen();
    // The window switches first, then its actual state is stored. If --fullscreen was laid over a
    // stored windowed mode, F11 makes both windowed and the listener finds no change to apply.
    engine::DisplaySettings& display = engine::DisplaySettings::of(world);
    engine::DisplayMode mode = display.mode();
    mode.fullscreen = window.fullscreen();
    display.set(mode);
}

}  // namespace app
