#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

// Short on-screen messages at the bottom of the screen, as a phone shows them. The service
// only keeps them for the window to draw; whoever shows one writes the log line.
class Toasts {
  public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;
    // At most this many are on screen at once, the newest at the bottom.
    static constexpr size_t kMaxShown = 3;

    struct Toast {
        std::string text;
        double shownAt = 0;  // unscaled seconds
        double until = 0;
    };

    explicit Toasts(World& world) : world_(world) {}
    // The world's toasts, installed on first use.
    static Toasts& of(World& world);

    void show(std::string text, bool isLong);
    // The toasts on screen now, oldest first.
    std::vector<Toast> current() const;

  private:
    World& world_;
    std::vector<Toast> toasts_;
};

}  // namespace engine
