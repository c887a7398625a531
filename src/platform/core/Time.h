#pragma once

#include <cstdint>

namespace engine {

// Comparisons of accumulated times allow this much slack, so that sixty frames of 1/60 s
// make exactly one second.
inline constexpr double kTimeEpsilon = 1e-6;

// The frame clock the game reads. Scaled time stops while `timeScale` is 0; unscaled and
// real time go on. During a physics step `deltaTime` is the physics step.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Physics steps one frame may run. Time beyond them is dropped (with a warning), so a
    // huge time scale or a long stall cannot keep a frame from ending.
    static constexpr int kMaxFixedStepsPerFrame = 16;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timePrecise() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimePrecise() const { return unscaledTime_; }
    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Driven by the frame loop.
    void beginFrame(double realSeconds);
    // Whether another physics step is due in this frame; if so, advances physics time by
    // one step.
    bool nextFixedStep();
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

  private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    int64_t frameCount_ = 0;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    bool droppingTime_ = false;  // warned about the current run of capped frames
};

}  // namespace engine
