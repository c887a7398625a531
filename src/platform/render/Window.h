#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy),
// resizable, vsync on unless asked otherwise. One per process; the context stays current
// on the calling thread for the window's life.
class Window {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        std::string title = "Mechamorph";
    };

    // Null, with the reason in *error, when no window or GL 3.3 context can be had.
    static std::unique_ptr<Window> open(const Options& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // The size drawn into, in pixels (may differ from the window size on dense screens).
    void drawableSize(int* width, int* height) const;
    bool fullscreen() const { return fullscreen_; }
    // Desktop-sized borderless fullscreen and back.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // The size when not fullscreen, in SDL's window coordinates; a fullscreen window takes
    // it when it leaves fullscreen.
    void setSize(int width, int height);
    // False when the driver refuses the interval.
    bool setVsync(bool on);
    void swap();

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace engine
