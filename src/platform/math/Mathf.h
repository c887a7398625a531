#pragma once

// Scalar helpers the game's components use. All angles in the
// public API are in degrees unless a name says otherwise.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::mathf {

// Exact single-precision values of pi and 2*pi (bit patterns 0x40490FDB and 0x40C90FDB).
constexpr float kPi = 3.14159274f;
constexpr float kTwoPi = 6.28318548f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The smallest positive (denormal) float, 1.401298e-45f, as game engines define "Epsilon".
// Note: it is NOT a useful tolerance for comparing results of arithmetic (use approximately()
// or an explicit tolerance), and it reads as 0 when denormals are flushed to zero.
constexpr float kEpsilon = 1.401298e-45f;

constexpr float abs(float v) {
    return v < 0.0f ? -v : v;
}
constexpr float min(float a, float b) {
    return a < b ? a : b;
}
constexpr float max(float a, float b) {
    return a > b ? a : b;
}

// If lo > hi the result is lo for v < lo and hi for v > hi (no swapping), as engines do.
constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// t is clamped to [0,1]; the end points are returned exactly.
constexpr float lerp(float a, float b, float t) {
    return t <= 0.0f ? a : (t >= 1.0f ? b : a + (b - a) * t);
}
// Where v lies between a and b, clamped to [0,1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}

// Steps current towards target by at most maxDelta, never overshooting. A negative maxDelta
// moves away from target.
constexpr float moveTowards(float current, float target, float maxDelta) {
    if (abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Hermite interpolation: t is clamped, then t = -2t^3 + 3t^2, then from + (to - from) * t.
constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return from + (to - from) * t;
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Relative comparison as engines do: |b - a| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon).
// Near zero this is essentially an exact comparison; pass your own tolerance there.
constexpr bool approximately(float a, float b) {
    return abs(b - a) < max(1e-6f * max(abs(a), abs(b)), kEpsilon * 8.0f);
}
constexpr bool approximately(float a, float b, float tolerance) {
    return abs(b - a) <= tolerance;
}

// Critically damped spring towards target (Game Programming Gems 4, ch. 1.10), as used by
// game engines. `velocity` is state kept by the caller between calls. A non-positive
// deltaTime leaves everything unchanged and returns current.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

// t wrapped into [0, length] (like fmod but always non-negative for positive length).
inline float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced between 0 and length.
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - abs(t - length);
}

// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Interpolates angles in degrees the short way round; t is clamped. The result is not wrapped.
inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}
// moveTowards for angles in degrees, going the short way round.
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

// Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2) as game engines do, independent of the floating-point rounding mode.
inline float round(float v) {
    const float f = std::floor(v);
    const float frac = v - f;  // exact for floats
    if (frac > 0.5f) return f + 1.0f;
    if (frac < 0.5f) return f;
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}
// The integer conversions are undefined outside the range of int, like a plain cast.
inline int roundToInt(float v) {
    return static_cast<int>(round(v));
}
inline int floorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int ceilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

// Sums of ints that cannot overflow: wrapped at 32 bits (running totals kept as they always
// were), or held at the limits of int (scores, indices).
constexpr int addWrapping(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr int addSaturating(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace engine::mathf
