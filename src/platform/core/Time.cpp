/*
 * Turns each frame's real duration into scaled time and banks it in an accumulator that pays for
 * fixed physics steps. beginFrame comes first in a frame, then nextFixedStep is called until it
 * returns false.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

void Time::setTimeScale(float scale) {
    // The negated comparison also catches NaN, which would slip past a plain `scale < 0`.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        log::warn("Time", "time scale must be a finite value of 0 or more; using 0");
        scale = 0;
    }
    timeScale_ = scale;
}

void Time::beginFrame(double realSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    unscaledTime_ += realSeconds;
    const double scaled = realSeconds * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    accumulator_ += scaled;
    fixedStepsThisFrame_ = 0;
}

bool Time::nextFixedStep() {
    // The slack lets 0.0199999 s pay for a full step, so rounding does not put it off by a frame.
    if (accumulator_ + kTimeEpsilon < kFixedDeltaTime) {
        droppingTime_ = false;
        return false;
    }
    if (fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) {
        if (!droppingTime_) {
            log::warn("Time", "physics cannot keep up: dropping " + std::to_string(accumulator_) +
                                  " s of scaled time (at most " +
                                  std::to_string(kMaxFixedStepsPerFrame) +
                                  " physics steps a frame)");
        }
        droppingTime_ = true;
        accumulator_ = 0;
        return false;
    }
    ++fixedStepsThisFrame_;
    accumulator_ -= kFixedDeltaTime;
    // A step granted on the slack leaves a tiny negative balance.
    if (accumulator_ < 0) accumulator_ = 0;
    fixedTime_ += kFixedDeltaTime;
    return true;
}

}  // namespace engine
