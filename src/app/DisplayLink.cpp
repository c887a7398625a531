#include "app/DisplayLink.h"

#include "platform/core/World.h"

namespace app {

void linkDisplay(engine::World& world, engine::Window& window, const Options& options,
                 bool benchmark) {
    engine::DisplaySettings& display = engine::DisplaySettings::of(world);
    const engine::DisplayMode& stored = display.mode();
    // Before the first frame is drawn, so the window is never seen at the wrong size.
    if (!options.windowSize) window.setSize(stored.width, stored.height);
    if (!options.fullscreen && stored.fullscreen) window.setFullscreen(true);
    window.setVsync(!benchmark && stored.vsync);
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
    engine::DisplaySettings& display = engine::DisplaySettings::of(world);
    engine::DisplayMode mode = display.mode();
    mode.fullscreen = window.fullscreen();
    display.set(mode);
}

}  // namespace app
