#pragma once

#include <memory>

#include "platform/core/World.h"

namespace engine {

// The size of the screen the game is drawn on, in pixels: the window's drawable size, or
// 1280×720 when there is no window.
class Screen {
  public:
    static Screen& of(World& world) {
        if (auto* screen = world.service<Screen>()) return *screen;
        return world.setService(std::make_unique<Screen>());
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below one pixel are kept at one.
    void setSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

  private:
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace engine
