/*
 * Measures real time between frames on the steady clock, giving 0 for the first frame and capping
 * long gaps.
 */
#include "platform/core/Clock.h"

#include <algorithm>

namespace engine {

double RealClock::nextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0;
    }
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.0, kMaxFrame);
}

}  // namespace engine
