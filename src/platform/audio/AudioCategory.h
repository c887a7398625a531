#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// What a sound is, for the player's volume settings: the background music and jingles, or
// every other sound (guns, engines, voices, clicks).
enum class AudioCategory { Effects, Music };

// The player's volumes, each 0..1: everything is heard at master × its category's volume.
struct MixVolumes {
    float master = 1.0f;
    float music = 1.0f;
    float effects = 1.0f;

    float of(AudioCategory category) const {
        return master * (category == AudioCategory::Music ? music : effects);
    }
    // Each kept within 0..1; NaN reads as silent.
    MixVolumes clamped() const {
        auto c = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
        return {c(master), c(music), c(effects)};
    }
    friend bool operator==(const MixVolumes&, const MixVolumes&) = default;
};

}  // namespace engine
