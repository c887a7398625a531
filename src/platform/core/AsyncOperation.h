#pragma once

#include <functional>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load: 0..1 over a few frames, done once the new scene
// is active. Routines can await it.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load stops at 0.9 and the scene is not switched.
    bool allowSceneActivation = true;

    void onCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

  private:
    friend class SceneManager;
    void setProgress(float p) { progress_ = p; }
    void complete();

    float progress_ = 0;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
