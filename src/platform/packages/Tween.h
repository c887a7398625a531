#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec3.h"

namespace engine {

enum class Ease { Linear, InOutQuad, OutBack, OutElastic, OutBounce };

// None plays once; Restart jumps back to the start for each play; PingPong plays every
// second leg backwards.
enum class LoopType { None, Restart, PingPong };

// The eased fraction for `t` in [0, 1]; 0 and 1 map exactly to 0 and 1.
float evaluateEase(Ease ease, float t);

// One running animation of a scene object's local scale, rotation or position. Owned by
// the Tweener; the reference it hands out is for configuring the tween right away and
// must not be kept past the frame it completes in.
class Tween {
  public:
    enum class Property { Scale, Rotation, Position };

    Tween(GameObject& target, Property property, Vec3 to, float durationOrSpeed);

    Tween& ease(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // `plays` is the number of legs (a there-and-back ping-pong is 2); -1 plays forever.
    Tween& loop(LoopType type, int plays = -1) {
        loopType_ = type;
        plays_ = plays;
        return *this;
    }
    Tween& delay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // The third argument of the constructor becomes units (degrees for rotations) per second.
    Tween& speedBased() {
        speedBased_ = true;
        return *this;
    }
    // Runs on unscaled time, so it goes on while the game's time scale is 0.
    Tween& unscaled() {
        unscaled_ = true;
        return *this;
    }
    // Calls the named operation (no arguments) on `component` when the tween completes.
    Tween& onComplete(Component& component, std::string operation);
    Tween& onComplete(std::function<void()> callback);
    // Ends the tween where it is, without the completion calls.
    void kill() { dead_ = true; }

    GameObject* target() const { return target_.get(); }
    bool alive() const { return !dead_; }
    bool usesUnscaledTime() const { return unscaled_; }

    // Advances by `dt` seconds; false once the tween is over.
    bool advance(float dt);

  private:
    void begin();
    Vec3 current() const;
    void apply(Vec3 value);
    void complete();

    Ref<GameObject> target_;
    Property property_;
    Vec3 from_;
    Vec3 to_;
    float durationOrSpeed_;
    float duration_ = 0;
    Ease ease_ = Ease::Linear;
    LoopType loopType_ = LoopType::None;
    int plays_ = 1;
    int playsDone_ = 0;
    float delay_ = 0;
    double elapsed_ = 0;
    bool speedBased_ = false;
    bool unscaled_ = false;
    bool begun_ = false;
    bool backwards_ = false;
    bool dead_ = false;
    Ref<Component> completionTarget_;
    std::string completionOperation_;
    std::function<void()> completionCallback_;
};

}  // namespace engine
