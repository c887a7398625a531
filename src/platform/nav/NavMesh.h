#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {

class World;
class NavMeshAgent;

// Triangles the navigation mesh is built from, in world space. Recast decides what is
// walkable by slope, so a triangle must wind with cross(b - a, c - a) pointing out of its
// solid (up, for ground) to be walked on.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
    // Per triangle, true: it only blocks (never walkable). May be shorter than the
    // triangle count; missing entries are false.
    std::vector<bool> unwalkable;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // A box of `size` around its centre, its corners placed by `toWorld`.
    void addBox(Vec3 size, const std::function<Vec3(Vec3)>& toWorld, bool walkable);
};

// Adds the triangles it knows about (static colliders, terrain, ...) to `out`.
using NavGeometryProvider = std::function<void(World&, NavGeometry& out)>;

// Lengths are in metres, areas in square metres, angles in degrees.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float minRegionArea = 4.0f;  // islands smaller than this are dropped
    float mergeRegionArea = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  // in cells
    float detailSampleDistance = 1.8f;
    float detailSampleMaxError = 0.2f;
};

enum class NavPathStatus { Invalid, Partial, Complete };

// The polygon an agent last stood on, so that finding it again needs no search.
struct NavHint {
    uint64_t polygon = 0;
    int build = -1;  // the mesh build it belongs to
};

// Where the last build's mesh came from. Baking is deterministic, so a mesh kept from an
// earlier bake of the same geometry and settings is the same mesh.
enum class NavMeshOrigin { None, Baked, Kept, File };

// The corners of a straight path on the mesh, start and end included. A partial path (the
// goal cannot be reached) ends on the mesh near the goal, as close as the search found.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;
    float length() const;
};

// The world's navigation mesh (one solo mesh) and the mover of its agents. Installed on
// first use; it rebuilds after every scene load and before the next agent update (or
// query) once marked dirty. Enabling or disabling a NavMeshSource marks it dirty; content
// that changes other geometry (a level root shown, a provider's colliders) calls
// markDirty().
//
// A rebuild bakes only geometry it has not met: the meshes of the last few layouts are kept
// in memory, and with a data directory also as files in its navmesh/ folder, keyed by the
// geometry and settings. A damaged file is reported and baked again.
class NavMesh {
  public:
    // How far from the goal a path's end point is searched for on the mesh.
    static constexpr Vec3 kGoalSearchExtents{5.0f, 5.0f, 5.0f};

    explicit NavMesh(World& world);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static NavMesh& of(World& world);

    const NavBuildSettings& settings() const { return settings_; }
    void setSettings(const NavBuildSettings& settings);

    // Replaces the base provider (by default: every active NavMeshSource); null for none.
    void setGeometryProvider(NavGeometryProvider provider);
    // One more provider, asked after the base one.
    void addGeometryProvider(NavGeometryProvider provider);
    // What the providers give now.
    NavGeometry collectGeometry();

    // Rebuilds now; false (and no mesh) when there is no walkable geometry or the build
    // failed.
    bool build();
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Counts builds, so paths made on an older mesh can tell.
    int buildCount() const { return buildCount_; }
    NavMeshOrigin lastOrigin() const { return lastOrigin_; }

    // These rebuild a dirty mesh first.
    bool hasMesh();
    int polygonCount();
    // The mesh point nearest to `point` within the box of `halfExtents` around it.
    std::optional<Vec3> samplePosition(Vec3 point, Vec3 halfExtents);
    // A path from the mesh point near `from` (within `fromExtents`) to the one near `to`
    // (within kGoalSearchExtents).
    NavPath calculatePath(Vec3 from, Vec3 to, Vec3 fromExtents);

  private:
    friend class NavMeshAgent;
    struct Detour;
    struct Baked {
        uint64_t key = 0;
        std::vector<unsigned char> data;  // Detour's mesh data
    };

    void ensureBuilt();
    // As the public ones, starting from the polygon in `hint` and keeping it up to date: a
    // point over that polygon within climbing height has it as its nearest, as a search
    // would find.
    std::optional<Vec3> samplePosition(Vec3 point, Vec3 halfExtents, NavHint& hint);
    NavPath calculatePath(Vec3 from, Vec3 to, Vec3 fromExtents, NavHint* fromHint);
    std::optional<Baked> bake(const NavGeometry& geometry) const;
    bool install(const std::vector<unsigned char>& data);
    std::optional<Baked> readCache(uint64_t key) const;
    void writeCache(const Baked& baked) const;
    void moveAgents();
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

    World& world_;
    NavBuildSettings settings_;
    NavGeometryProvider baseProvider_;
    std::vector<NavGeometryProvider> extraProviders_;
    std::unique_ptr<Detour> detour_;
    std::vector<NavMeshAgent*> agents_;
    // Read by the world's hooks, which outlive this service; cleared when it goes.
    std::shared_ptr<NavMesh*> self_;
    std::vector<Baked> kept_;  // the latest last
    NavMeshOrigin lastOrigin_ = NavMeshOrigin::None;
    bool dirty_ = true;
    int buildCount_ = 0;
};

}  // namespace engine
