#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Every shape is convex and centred, so each triangle must face away from the centre (or,
// for the plane, up), and every vertex must stay in the unit box, at either detail.
TEST(Primitives, UnitSizeAndOutwardWinding) {
    for (int j = 0; j < kPrimitiveCount * 2; ++j) {
        const int i = j % kPrimitiveCount;
        const auto shape = static_cast<Primitive>(i);
        const MeshData mesh = buildPrimitive(
            shape, j < kPrimitiveCount ? PrimitiveDetail::Full : PrimitiveDetail::Coarse);
        ASSERT_FALSE(mesh.indices.empty()) << i;
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 lo{1e9f, 1e9f, 1e9f};
        Vec3 hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                  std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                  std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f) << i;
        }
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f) << i;
        EXPECT_NEAR(hi.z - lo.z, 1.0f, 1e-4f) << i;
        EXPECT_NEAR(hi.y - lo.y, shape == Primitive::Plane ? 0.0f : 1.0f, 1e-4f) << i;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[t]].position;
            const Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
            const Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
            const Vec3 face = cross(b - a, c - a);
            const Vec3 outward = shape == Primitive::Plane ? Vec3::up() : (a + b + c) * (1.0f / 3);
            EXPECT_GT(dot(face, outward), 0) << "shape " << i << " triangle " << t / 3;
            // Shading normals agree with the face they belong to.
            EXPECT_GT(dot(face, mesh.vertices[mesh.indices[t]].normal), 0)
                << "shape " << i << " triangle " << t / 3;
        }
    }
}

TEST(Primitives, Names) {
    Primitive p{};
    EXPECT_TRUE(primitiveNamed("capsule", &p));
    EXPECT_EQ(p, Primitive::Capsule);
    EXPECT_FALSE(primitiveNamed("Box", &p));
    EXPECT_FALSE(primitiveNamed("robot", &p));
}

}  // namespace
