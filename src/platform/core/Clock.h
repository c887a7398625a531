#pragma once

#include <chrono>

namespace engine {

// Where frame times come from: real in the window, virtual (fixed frames) headless and in
// tests, so every test is exact and instant.
class Clock {
  public:
    virtual ~Clock() = default;
    // Real seconds the next frame covers.
    virtual double nextFrameSeconds() = 0;
};

class VirtualClock final : public Clock {
  public:
    static constexpr double kDefaultFrame = 1.0 / 60.0;
    explicit VirtualClock(double frameSeconds = kDefaultFrame) : frame_(frameSeconds) {}
    double nextFrameSeconds() override { return frame_; }
    double frameSeconds() const { return frame_; }

  private:
    double frame_;
};

class RealClock final : public Clock {
  public:
    // A long stall (a debugger, a dragged window) counts as this much, so physics does not
    // spiral trying to catch up.
    static constexpr double kMaxFrame = 0.25;
    double nextFrameSeconds() override;

  private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
