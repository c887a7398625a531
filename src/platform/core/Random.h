#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace engine {

// Seedable random numbers (xoshiro128**), the same sequence for the same seed on every
// machine.
class Random {
  public:
    explicit Random(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);

    uint32_t next();
    // [0, 1] inclusive, like the game's designers expect of a "value".
    float value();
    // min <= r < max; a max not above min gives min.
    int range(int min, int maxExclusive);
    // min <= r <= max (either order).
    float range(float min, float max);
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

  private:
    uint32_t s_[4];
};

}  // namespace engine
