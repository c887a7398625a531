/*
 * Moves one transform property from its starting value to a goal, a frame at a time. The work is
 * driven by advance: it uses up the delay, calls begin once to fix the start and duration, then
 * eases between the two ends and writes the result through apply. Time left over from a finished
 * leg carries into the next one. The last leg ends in complete, and once dead_ is set advance does
 * nothing more.
 */
#include "platform/packages/Tween.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace engine {
namespace {

// Accumulated frame times land a hair off the duration; this much counts as there.
constexpr double kEndSlack = 1e-5;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1: at t = 1/d the first
// gives 7.5625 / 2.75² = 1. The dips between those peaks reach 0.75, 0.9375 and 0.984375.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    // The elastic formula gives about 1.0005 at t = 1, so the end has to be returned directly to
    // be exact.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // Rises past 1 before settling: t = 0.5 gives about 1.09. The caller needs an
            // unclamped lerp for this overshoot to show.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::OutElastic: {
            constexpr float c4 = mathf::kTwoPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::OutBounce:
            return outBounce(t);
    }
    return t;
}

Tween::Tween(GameObject& target, Property property, Vec3 to, float durationOrSpeed)
    : target_(target), property_(property), to_(to), durationOrSpeed_(durationOrSpeed) {}

Tween& Tween::onComplete(Component& component, std::string operation) {
    completionTarget_ = Ref<Component>(component);
    completionOperation_ = std::move(operation);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    completionCallback_ = std::move(callback);
    return *this;
}

Vec3 Tween::current() const {
    const Transform& t = target_->transform();
    switch (property_) {
        case Property::Scale:
            return t.localScale();
        case Property::Rotation:
            return t.localEulerAngles();
        case Property::Position:
            return t.localPosition();
    }
    return {};
}

void Tween::apply(Vec3 value) {
    Transform& t = target_->transform();
    switch (property_) {
        case Property::Scale:
            t.setLocalScale(value);
            break;
        case Property::Rotation:
            t.setLocalEulerAngles(value);
            break;
        case Property::Position:
            t.setLocalPosition(value);
            break;
    }
}

// The start is read when the tween starts moving (after its delay), not when it is made.
void Tween::begin() {
    begun_ = true;
    from_ = current();
    float distance = 0;
    // Going from 350 to 10 degrees, to_ becomes 370, so the plain lerp passes through 360 instead
    // of turning back through 180.
    if (property_ == Property::Rotation) {
        // The short way round on each axis.
        to_ = {from_.x + mathf::deltaAngle(from_.x, to_.x),
               from_.y + mathf::deltaAngle(from_.y, to_.y),
               from_.z + mathf::deltaAngle(from_.z, to_.z)};
        distance = Quat::angle(Quat::euler(from_), Quat::euler(to_));
    } else {
        distance = (to_ - from_).magnitude();
    }
    // A distance of 10 at speed 5 lasts 2 s. A speed of 0 or less gives a zero duration, which
    // puts the value on the goal at once.
    duration_ =
        speedBased_ ? (durationOrSpeed_ > 0 ? distance / durationOrSpeed_ : 0) : durationOrSpeed_;
}

bool Tween::advance(float dt) {
    if (dead_) return false;
    if (!target_ || target_->destroyed()) {
        dead_ = true;
        return false;
    }
    if (!begun_) {
        if (delay_ > 0) {
            delay_ -= dt;
            if (delay_ > kEndSlack) return true;
            // The part of the frame after the delay counts as movement: 0.01 s of delay left in a
            // 0.03 s frame gives 0.02 s.
            dt = -delay_;
            delay_ = 0;
        }
        begin();
    }
    elapsed_ += dt;
    // One long frame can finish several legs: with a duration of 0.1 and 0.25 elapsed, two legs
    // end and the third starts at 0.05.
    while (!dead_) {
        const Vec3 a = backwards_ ? to_ : from_;
        const Vec3 b = backwards_ ? from_ : to_;
        if (elapsed_ + kEndSlack < duration_) {
            const float t = static_cast<float>(elapsed_ / duration_);
            apply(lerpUnclamped(a, b, evaluateEase(ease_, t)));
            return true;
        }
        apply(b);
        ++playsDone_;
        if (loopType_ == LoopType::None || (plays_ >= 0 && playsDone_ >= plays_)) {
            complete();
            return false;
        }
        // A zero-length leg would loop forever within one frame.
        if (duration_ <= 0) return true;
        // The slack can end a leg slightly early, which would leave a negative remainder.
        elapsed_ = std::max(0.0, elapsed_ - duration_);
        if (loopType_ == LoopType::PingPong) {
            backwards_ = !backwards_;
        } else {
            apply(from_);
        }
    }
    return false;
}

void Tween::complete() {
    // Set before the calls below, so code they run already sees this tween as over. The named
    // operation comes first, and its failure is logged without stopping the callback.
    dead_ = true;
    if (!completionOperation_.empty()) {
        if (Component* c = completionTarget_.get()) {
            const OpInfo* op = c->typeInfo().findOp(completionOperation_);
            std::string error;
            if (!op) {
                log::error("Tween", c->typeName() + " has no operation " + completionOperation_);
            } else if (!op->invoke(*c, {}, &error)) {
                log::error("Tween", completionOperation_ + ": " + error);
            }
        }
    }
    if (completionCallback_) completionCallback_();
}

}  // namespace engine
