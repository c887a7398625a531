#include "platform/render/Primitives.h"

#include "platform/render/NameTable.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
  public:
    Builder(MeshData& mesh, PrimitiveDetail detail)
        : segments(detail == PrimitiveDetail::Full ? 16 : 8),
          rows(detail == PrimitiveDetail::Full ? 6 : 3),
          mesh_(mesh) {}

    // Around a round shape, and from its equator to a pole.
    const int segments;
    const int rows;

    // Rings of a lathe meet their neighbours at the same points with the same normals:
    // those are one vertex, so each is shaded once.
    uint32_t vertex(Vec3 p, Vec3 n) {
        const Vec3 normal = n.normalized();
        auto q = [](float v) { return static_cast<int64_t>(std::lround(v * 1e5f)); };
        const std::array<int64_t, 6> key{q(p.x),      q(p.y),      q(p.z),
                                         q(normal.x), q(normal.y), q(normal.z)};
        auto [it, added] = known_.try_emplace(key, static_cast<uint32_t>(mesh_.vertices.size()));
        if (added) mesh_.vertices.push_back({p, normal});
        return it->second;
    }
    // Adds a, b, c, swapped if needed so the winding faces `outward`.
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        const Vec3 pa = mesh_.vertices[a].position;
        const Vec3 face = cross(mesh_.vertices[b].position - pa, mesh_.vertices[c].position - pa);
        if (dot(face, outward) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    const MeshData& mesh() const { return mesh_; }

  private:
    MeshData& mesh_;
    std::map<std::array<int64_t, 6>, uint32_t> known_;
};

void box(Builder& b) {
    const Vec3 normals[6] = {Vec3::right(), Vec3::left(),    Vec3::up(),
                             Vec3::down(),  Vec3::forward(), Vec3::back()};
    for (Vec3 n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3::right() : Vec3::up();
        const Vec3 v = cross(n, u);
        const Vec3 c = 0.5f * n;
        const uint32_t i0 = b.vertex(c - 0.5f * u - 0.5f * v, n);
        const uint32_t i1 = b.vertex(c + 0.5f * u - 0.5f * v, n);
        const uint32_t i2 = b.vertex(c + 0.5f * u + 0.5f * v, n);
        const uint32_t i3 = b.vertex(c - 0.5f * u + 0.5f * v, n);
        b.quad(i0, i1, i2, i3, n);
    }
}

Vec3 ring(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat disc at height y facing `up` (+1) or down (-1).
void disc(Builder& b, float y, float radius, float facing) {
    const Vec3 n{0, facing, 0};
    const uint32_t centre = b.vertex({0, y, 0}, n);
    for (int i = 0; i < b.segments; ++i) {
        const float a0 = 2 * kPi * i / b.segments;
        const float a1 = 2 * kPi * (i + 1) / b.segments;
        b.triangle(centre, b.vertex(ring(a0, radius, y), n), b.vertex(ring(a1, radius, y), n), n);
    }
}

// Rings of (radius, y, normal y-slope) joined into a surface of revolution; normals are
// radial, tilted by the slope.
void lathe(Builder& b, const std::vector<Vec3>& profile) {
    // profile entries: x = radius, y = height, z = normal's y component for a unit radial x
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int i = 0; i < b.segments; ++i) {
            const float a0 = 2 * kPi * i / b.segments;
            const float a1 = 2 * kPi * (i + 1) / b.segments;
            auto vert = [&](const Vec3& p, float a) {
                const Vec3 radial{std::cos(a), 0, std::sin(a)};
                const Vec3 n = radial * std::sqrt(std::max(0.0f, 1 - p.z * p.z)) + Vec3{0, p.z, 0};
                return b.vertex(ring(a, p.x, p.y), n);
            };
            const uint32_t i0 = vert(profile[r], a0);
            const uint32_t i1 = vert(profile[r], a1);
            const uint32_t i2 = vert(profile[r + 1], a1);
            const uint32_t i3 = vert(profile[r + 1], a0);
            const float am = (a0 + a1) / 2;
            const float ym = (profile[r].y + profile[r + 1].y) / 2;
            const float zm = (profile[r].z + profile[r + 1].z) / 2;
            const Vec3 out = Vec3{std::cos(am), 0, std::sin(am)} + Vec3{0, zm + ym * 0.01f, 0};
            // Degenerate rings (the poles) give zero-area triangles; leave them out.
            if (profile[r].x > 1e-6f) b.triangle(i0, i1, i2, out);
            if (profile[r + 1].x > 1e-6f) b.triangle(i0, i2, i3, out);
        }
    }
}

// Half-sphere rows from the equator (at y0) towards a pole at y0 + sign * height.
void dome(std::vector<Vec3>& profile, float y0, float height, float sign, bool includeEquator,
          int rows) {
    for (int i = includeEquator ? 0 : 1; i <= rows; ++i) {
        const float t = (kPi / 2) * i / rows;
        profile.push_back(
            {0.5f * std::cos(t), y0 + sign * height * std::sin(t), sign * std::sin(t)});
    }
}

void sphere(Builder& b) {
    std::vector<Vec3> profile;
    for (int i = 0; i <= 2 * b.rows; ++i) {
        const float t = -kPi / 2 + kPi * i / (2 * b.rows);
        profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::sin(t)});
    }
    lathe(b, profile);
}

void capsule(Builder& b) {
    // Caps a quarter of the height each, so a stretched capsule keeps round ends.
    std::vector<Vec3> bottom;
    dome(bottom, -0.25f, 0.25f, -1, true, b.rows);
    std::vector<Vec3> profile(bottom.rbegin(), bottom.rend());
    dome(profile, 0.25f, 0.25f, 1, true, b.rows);
    lathe(b, profile);
}

}  // namespace

MeshData buildPrimitive(Primitive shape, PrimitiveDetail detail) {
    MeshData mesh;
    Builder b(mesh, detail);
    switch (shape) {
        case Primitive::Box:
            box(b);
            break;
        case Primitive::Sphere:
            sphere(b);
            break;
        case Primitive::Cylinder:
            lathe(b, {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
            disc(b, 0.5f, 0.5f, 1);
            disc(b, -0.5f, 0.5f, -1);
            break;
        case Primitive::Cone: {
            // The side normal leans up by the slope of a 0.5 radius over 1 m.
            const float ny = 0.5f / std::sqrt(1.25f);
            lathe(b, {{0.5f, -0.5f, ny}, {0.0f, 0.5f, ny}});
            disc(b, -0.5f, 0.5f, -1);
            break;
        }
        case Primitive::Capsule:
            capsule(b);
            break;
        case Primitive::Plane: {
            const Vec3 n = Vec3::up();
            const uint32_t i0 = b.vertex({-0.5f, 0, -0.5f}, n);
            const uint32_t i1 = b.vertex({0.5f, 0, -0.5f}, n);
            const uint32_t i2 = b.vertex({0.5f, 0, 0.5f}, n);
            const uint32_t i3 = b.vertex({-0.5f, 0, 0.5f}, n);
            b.quad(i0, i1, i2, i3, n);
            break;
        }
    }
    return mesh;
}

bool primitiveNamed(std::string_view name, Primitive* out) {
    static constexpr std::pair<std::string_view, Primitive> kNames[] = {
        {"box", Primitive::Box},           {"sphere", Primitive::Sphere},
        {"cylinder", Primitive::Cylinder}, {"cone", Primitive::Cone},
        {"capsule", Primitive::Capsule},   {"plane", Primitive::Plane}};
    return lookUpName(kNames, name, out);
}

}  // namespace engine
