#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {

// The unit shapes everything is drawn from.
enum class Primitive : uint8_t { Box, Sphere, Cylinder, Cone, Capsule, Plane };
inline constexpr int kPrimitiveCount = 6;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangles wound so that cross(b - a, c - a) points out of the shape.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Unit size, centred on the origin: a 1 m cube; a sphere 1 m across; a cylinder, cone
// (tip up) and capsule 1 m across and 1 m tall about y; a 1×1 plane at y = 0 facing up.
// Round shapes come in two levels of detail: full, and a coarse one for what is far away
// or only casts a shadow.
enum class PrimitiveDetail { Full, Coarse };
MeshData buildPrimitive(Primitive shape, PrimitiveDetail detail = PrimitiveDetail::Full);

// The primitive a mesh name means, or false for any other name.
bool primitiveNamed(std::string_view name, Primitive* out);

}  // namespace engine
