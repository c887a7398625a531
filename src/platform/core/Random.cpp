/*
 * Draws its numbers from one 128-bit state that next() advances; floats, ranges and points are
 * built on top of it. The sequence of calls thus decides what later calls return, and an empty int
 * range draws nothing.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::setSeed(uint32_t seed) {
    uint64_t state = seed;
    // splitmix advances `state` by reference, so the four words differ even for seed 0.
    for (uint32_t& s : s_) s = splitmix(state);
    // An all-zero state would yield zero forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both ends.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, so even INT_MIN to INT_MAX cannot overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(next()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    // The modulo is paid for only when a rejection is possible. For span 6 the threshold is 2^32
    // mod 6 = 4, so low words 0 to 3 are redrawn.
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

Vec2 Random::insideUnitCircle() {
    const float angle = range(0.0f, mathf::kTwoPi);
    // Area grows with the square of the radius; the root keeps points from crowding the centre.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Random::onUnitSphere() {
    const float z = range(-1.0f, 1.0f);
    const float angle = range(0.0f, mathf::kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::insideUnitSphere() {
    // Volume grows with the cube, hence the cube root.
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace engine
