#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The procedural surface patterns a MeshRenderer's `texture` names.
enum class SurfacePattern : uint8_t {
    None,
    Stripes,
    Checker,
    Water,
    Tracks,
    Grass,
    Road,
    Pavement,
    Wall,
    Wood,
    Panels,
    Bark,
    Leaves
};
inline constexpr int kSurfacePatternCount = 13;
// None for the empty name; false for a name that is no pattern.
bool surfacePatternNamed(std::string_view name, SurfacePattern* out);

}  // namespace engine
