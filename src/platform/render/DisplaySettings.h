#pragma once

#include <functional>
#include <vector>

namespace engine {

class World;

// How the game is shown.
struct DisplayMode {
    bool fullscreen = false;  // desktop-sized, borderless
    int width = 1280;         // the window's size when it is not fullscreen
    int height = 720;
    bool vsync = true;
    bool showFrameRate = false;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The display as the player chose it: a world service that the window run keeps the window
// to, and that the developer overlay reads for the frame rate. Headless it is only kept.
class DisplaySettings {
  public:
    static constexpr int kMinSize = 64;
    static constexpr int kMaxSize = 16384;

    // The world's display settings, made on first use.
    static DisplaySettings& of(World& world);

    const DisplayMode& mode() const { return mode_; }
    // Sizes are kept within kMinSize..kMaxSize. Listeners hear of it only when something
    // changed, with the mode before and after.
    void set(const DisplayMode& mode);

    using Listener = std::function<void(const DisplayMode& before, const DisplayMode& after)>;
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

  private:
    DisplayMode mode_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
