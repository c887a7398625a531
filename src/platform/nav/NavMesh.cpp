/*
 * Turns triangles gathered from providers into a walkable mesh with Recast and answers
 * nearest-point and path queries on it with Detour. A change just marks the mesh dirty; the next
 * query or world update runs build(), which collects the geometry, hashes it with the settings and
 * looks for baked bytes in memory, then on disk, before baking new ones. Whatever their source,
 * install() turns those bytes into the live mesh and query. The update hook then moves the
 * registered agents, which query back through the same object. Polygon references hold for one
 * build, so hints carry the build count.
 */
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

namespace engine {

namespace {

constexpr const char* kTag = "NavMesh";
// bake() sets this bit on walkable polygons and install() gives it to the query filter, so both
// must agree. It is stored in cached meshes but is not part of their key.
constexpr unsigned short kWalkFlag = 1;
// Nodes one path search may use. A search that runs out returns a partial path to the best polygon
// it reached.
constexpr int kMaxNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

std::array<float, 3> toArray(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

void collectSources(World& world, NavGeometry& out) {
    for (NavMeshSource* source : world.findObjectsOfType<NavMeshSource>()) {
        if (source->enabled()) source->appendTo(out);
    }
}

// Meshes kept in memory, for levels played again.
constexpr size_t kKeptMeshes = 4;
// The cache file: this header, then Detour's mesh data.
constexpr char kCacheMagic[8] = {'M', 'M', 'N', 'A', 'V', 'M', 'S', 'H'};
// Hashed into the key as well as stored in the header. Raise it when bake() changes its output for
// the same input, because the key sees the input alone and old files would still match.
constexpr uint32_t kCacheVersion = 1;
// 268435456 bytes: the largest data size readCache() accepts from a header.
constexpr uint32_t kMaxCachedBytes = 256u << 20;
// Written and read as raw memory, so field order and widths are the file format. The fields sit at
// offsets 0, 8, 12, 16 and 24, which leaves no padding in the 32 bytes.
struct CacheHeader {
    char magic[8];
    uint32_t version;
    uint32_t size;
    uint64_t key;
    uint64_t checksum;  // of the data
};

// Passing an earlier result as `hash` continues it, so several blocks hash as one stream. A size
// of 0 returns `hash` unchanged without touching `bytes`, which lets empty vectors through.
uint64_t fnv1a(const void* bytes, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

// What decides the baked mesh: the geometry, the settings and the mesh format.
uint64_t cacheKey(const NavGeometry& g, const NavBuildSettings& s) {
    const uint32_t formats[2] = {kCacheVersion, static_cast<uint32_t>(DT_NAVMESH_VERSION)};
    uint64_t hash = fnv1a(formats, sizeof formats);
    // Copied field by field into a plain float array. A new build setting must be added here too,
    // or changing it would find the mesh baked with the old value.
    const float settings[] = {s.agentRadius,
                              s.agentHeight,
                              s.agentClimb,
                              s.maxSlope,
                              s.cellSize,
                              s.cellHeight,
                              s.minRegionArea,
                              s.mergeRegionArea,
                              s.maxEdgeLength,
                              s.maxSimplificationError,
                              s.detailSampleDistance,
                              s.detailSampleMaxError};
    hash = fnv1a(settings, sizeof settings, hash);
    // The lengths go in before the contents; otherwise bytes moved from the end of one list to the
    // start of the next would give the same stream.
    const uint64_t counts[3] = {g.vertices.size(), g.indices.size(), g.unwalkable.size()};
    hash = fnv1a(counts, sizeof counts, hash);
    hash = fnv1a(g.vertices.data(), g.vertices.size() * sizeof(Vec3), hash);
    hash = fnv1a(g.indices.data(), g.indices.size() * sizeof(int), hash);
    // vector<bool> has no byte array to hash, so each entry becomes one byte. A list with trailing
    // false entries gets another key than one without them, which costs an extra bake but gives
    // the same mesh.
    for (size_t i = 0; i < g.unwalkable.size(); ++i) {
        const unsigned char bit = g.unwalkable[i] ? 1 : 0;
        hash = fnv1a(&bit, 1, hash);
    }
    return hash;
}

// The hint's polygon when it belongs to the current mesh, else none.
dtPolyRef hintFor(const NavHint& hint, int build) {
    // A polygon reference from an earlier build could name a different polygon now. A fresh hint
    // has build -1, which never equals the count, as that starts at 0 and goes up.
    return hint.build == build ? static_cast<dtPolyRef>(hint.polygon) : 0;
}

// The key as 16 hex digits, zero-padded: 0xabc becomes 0000000000000abc.bin. With the terminator
// that is 21 characters, within the 32 of the buffer.
std::filesystem::path cachePath(const World& world, uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return world.dataDirectory() / "navmesh" / name;
}

// Owners of Recast's build data, freed with the library's own functions.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

}  // namespace

void NavGeometry::addBox(Vec3 size, const std::function<Vec3(Vec3)>& toWorld, bool walkable) {
    // Other providers may already have added vertices, so the box's corner numbers are offset by
    // the count before it.
    const int base = static_cast<int>(vertices.size());
    const Vec3 h = size * 0.5f;
    // Each bit of i picks the sign on one axis: i = 5 is binary 101, which gives (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        vertices.push_back(toWorld({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
    }
    // Each face as corner indices (bit 0: +x, bit 1: +y, bit 2: +z) and its outward normal.
    struct Face {
        int a, b, c, d;
        Vec3 out;
    };
    // The four corners run around the face's edge, so a-b-c and a-c-d split it without overlap.
    // Their direction does not matter, since addTriangle fixes the winding.
    static constexpr Face kFaces[] = {
        {0, 1, 3, 2, {0, 0, -1}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 2, 6, 4, {-1, 0, 0}},
        {1, 3, 7, 5, {1, 0, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {2, 3, 7, 6, {0, 1, 0}},
    };
    // toWorld maps points and may translate, so a direction is taken as the difference between two
    // mapped points.
    const Vec3 centre = toWorld(Vec3::zero());
    auto addTriangle = [&](int a, int b, int c, Vec3 localOut) {
        const Vec3 pa = vertices[base + a], pb = vertices[base + b], pc = vertices[base + c];
        // Wound so the normal points out, whatever the transform (mirroring scales too).
        const Vec3 outward = toWorld(localOut * 0.5f) - centre;
        // For a box of size 2 left untransformed, corners 0, 1, 3 of the -z face give the cross
        // product (0, 0, 4). Against the outward (0, 0, -0.5) the dot is -2, so the triangle is
        // stored as 0, 3, 1.
        if (dot(cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        for (int i : {a, b, c}) indices.push_back(base + i);
        // The count already includes this triangle. Filling up to one less gives false to earlier
        // triangles that came without flags, so the next push lands on this one: after 10
        // unflagged triangles it resizes to 10 and writes entry 10.
        unwalkable.resize(static_cast<size_t>(triangleCount()) - 1, false);
        unwalkable.push_back(!walkable);
    };
    for (const Face& f : kFaces) {
        addTriangle(f.a, f.b, f.c, f.out);
        addTriangle(f.a, f.c, f.d, f.out);
    }
}

float NavPath::length() const {
    float total = 0;
    // Starts at the second corner, so a path with no corner or one has length 0.
    for (size_t i = 1; i < corners.size(); ++i) total += distance(corners[i - 1], corners[i]);
    return total;
}

// The live mesh with its query, owned together and replaced as a whole by install().
struct NavMesh::Detour {
    ~Detour() {
        // The query points into the mesh, so it goes first. Both functions accept null, which
        // covers an install() that stopped halfway.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    float climb = 0;  // the mesh's walkable climb

    // `hint` (0: none) is a polygon of this mesh to try first.
    dtPolyRef nearest(Vec3 point, Vec3 halfExtents, float* onMesh, dtPolyRef hint = 0) const {
        const auto centre = toArray(point);
        const auto extents = toArray(halfExtents);
        dtPolyRef ref = 0;
        bool over = false;
        // Detour's search takes, of the polygons in the box, one the point is over within
        // climbing height before any other; only a polygon sharing an edge with the hint
        // could tie, and it meets it there at the same height.
        if (hint &&
            dtStatusSucceed(query->closestPointOnPoly(hint, centre.data(), onMesh, &over)) &&
            over && std::abs(onMesh[1] - centre[1]) <= std::min(climb, extents[1])) {
            // The height limit is the smaller of climb and box: with a climb of 0.4 and a half
            // height of 0.2, a hinted polygon 0.3 below the point is left to the full search,
            // which respects the box.
            ref = hint;
        } else if (dtStatusFailed(query->findNearestPoly(centre.data(), extents.data(), &filter,
                                                         &ref, onMesh))) {
            return 0;
        }
        // Detour takes any polygon whose bounds touch the box; keep the point inside it.
        for (int i = 0; i < 3; ++i) {
            // The small slack absorbs rounding at the box's faces. With a half extent of 5, a
            // point 5.00005 away passes and one 5.2 away does not.
            if (std::abs(onMesh[i] - centre[i]) > extents[i] + 1e-4f) return 0;
        }
        return ref;
    }
};

NavMesh::NavMesh(World& world)
    : world_(world), baseProvider_(collectSources), self_(std::make_shared<NavMesh*>(this)) {
    // The hooks stay in the world's lists after this object is gone, so they hold a weak pointer
    // instead of `this`. The lock fails once self_ is freed, and the inner null check covers the
    // time while members are being destroyed.
    std::weak_ptr<NavMesh*> self = self_;
    world.hooks().update.push_back([self] {
        if (auto mesh = self.lock(); mesh && *mesh) (*mesh)->moveAgents();
    });
    // Marking is enough here: several loads before the next update or query cost one build.
    world.scenes().sceneLoaded.push_back([self](Scene&) {
        if (auto mesh = self.lock(); mesh && *mesh) (*mesh)->markDirty();
    });
}

NavMesh::~NavMesh() {
    *self_ = nullptr;
}

// Creating the service also hooks agent movement into the world's update, so agents must be
// enabled through here to be moved at all.
NavMesh& NavMesh::of(World& world) {
    if (auto* mesh = world.service<NavMesh>()) return *mesh;
    return world.setService(std::make_unique<NavMesh>(world));
}

// Marks dirty even for equal settings. The build then collects and hashes again, but can find the
// mesh it already has by its key.
void NavMesh::setSettings(const NavBuildSettings& settings) {
    settings_ = settings;
    markDirty();
}

void NavMesh::setGeometryProvider(NavGeometryProvider provider) {
    baseProvider_ = std::move(provider);
    markDirty();
}

void NavMesh::addGeometryProvider(NavGeometryProvider provider) {
    // A null provider is dropped here because collectGeometry() calls the extra ones without
    // checking; the base one may be null and is checked there.
    if (provider) extraProviders_.push_back(std::move(provider));
    markDirty();
}

// All providers append to one list, so each must offset its indices by the vertices already
// present. The order of what they add goes into the cache key: the same triangles in another order
// are baked again.
NavGeometry NavMesh::collectGeometry() {
    NavGeometry geometry;
    if (baseProvider_) baseProvider_(world_, geometry);
    for (auto& provider : extraProviders_) provider(world_, geometry);
    return geometry;
}

bool NavMesh::build() {
    // Cleared before the work, so a failed build is not repeated on each query and a provider that
    // queries the mesh does not start a nested build. A provider that marks the mesh dirty
    // meanwhile still gets another build.
    dirty_ = false;
    // Counted even when the build fails, since the old mesh goes on the next line and hints and
    // paths made on it must expire.
    ++buildCount_;
    detour_.reset();
    lastOrigin_ = NavMeshOrigin::None;

    const NavGeometry geometry = collectGeometry();
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    // Recast reads vertices by index without a range check, so one bad index rejects the whole
    // geometry before anything uses it.
    for (int index : geometry.indices) {
        if (index < 0 || index >= vertexCount) {
            log::error(kTag, "geometry has a triangle index out of range; no mesh");
            return false;
        }
    }
    if (geometry.triangleCount() == 0) return false;

    const uint64_t key = cacheKey(geometry, settings_);
    const auto kept =
        std::find_if(kept_.begin(), kept_.end(), [&](const Baked& b) { return b.key == key; });
    // A hit moves to the end: with A, B, C, D kept and B wanted, the list becomes A, C, D, B.
    if (kept != kept_.end()) {
        // The latest last, so the oldest goes first when the list is full.
        std::rotate(kept, kept + 1, kept_.end());
        if (install(kept_.back().data)) {
            lastOrigin_ = NavMeshOrigin::Kept;
            return true;
        }
        // These bytes did not install, so they are dropped and the file or a new bake takes over.
        kept_.pop_back();
    }
    NavMeshOrigin origin = NavMeshOrigin::File;
    std::optional<Baked> mesh = readCache(key);
    // Data can pass the file's checks and still be refused by Detour, so a failed install falls
    // through to baking.
    if (mesh && !install(mesh->data)) {
        log::warn(kTag, "navigation mesh cache " + cachePath(world_, key).string() +
                            " does not load; baking it again");
        mesh.reset();
    }
    if (!mesh) {
        origin = NavMeshOrigin::Baked;
        mesh = bake(geometry);
        // Installed before it is written, so bytes that Detour refuses reach neither the disk nor
        // the kept list. An empty result is not remembered either: geometry without walkable
        // ground is baked again at each build.
        if (!mesh || !install(mesh->data)) return false;
        mesh->key = key;
        writeCache(*mesh);
    }
    // Reached only when the key is not in the list, so entries stay unique. With A, B, C, D kept,
    // a new E leaves B, C, D, E.
    if (kept_.size() >= kKeptMeshes) kept_.erase(kept_.begin());
    kept_.push_back(std::move(*mesh));
    lastOrigin_ = origin;
    return true;
}

// Runs Recast's steps in their required order and returns Detour's bytes without a key, leaving
// this object unchanged. A failed step is logged; a result without polygons is empty but silent.
std::optional<NavMesh::Baked> NavMesh::bake(const NavGeometry& geometry) const {
    const NavBuildSettings& s = settings_;
    std::vector<float> vertices;
    vertices.reserve(geometry.vertices.size() * 3);
    for (Vec3 v : geometry.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    const int* triangles = geometry.indices.data();
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = geometry.triangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast counts in cells. Height and radius round up so an agent never gets less room than it
    // asked for, and climb rounds down so it never steps higher: by default 2.0 / 0.2 is 10 cells,
    // 0.4 / 0.2 is 2, and 0.5 / 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Square metres to cell counts: with 0.3 m cells, 4 / 0.09 gives 44 and 20 / 0.09 gives 222.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    rcCalcBounds(vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest surface for an agent to stand on it.
    cfg.bmax[1] += s.agentHeight;
    // The grid covers the full bounds: a side of 30 m at 0.3 m per cell takes 100 cells. Halving
    // the cell size quadruples the columns.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Recast's own log and timers are off, so the step name passed to fail() is what tells where a
    // build stopped.
    rcContext ctx(false);
    auto fail = [](const char* step) -> std::optional<Baked> {
        log::error(kTag, std::string("build failed: ") + step);
        return std::nullopt;
    };

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return fail("height field");
    }
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount, triangles,
                            triangleCount, areas.data());
    // Comes after the slope marking, which would otherwise make flat blockers walkable again. They
    // are still rasterized below, so they take up space and cut the ground they stand on.
    for (size_t i = 0; i < geometry.unwalkable.size() && i < areas.size(); ++i) {
        if (geometry.unwalkable[i]) areas[i] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, triangles, areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
        return fail("rasterizing");
    }
    // The order matters: this one makes low steps walkable again and would undo the ledge filter
    // if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return fail("compact height field");
    }
    // The compact field holds what the later steps need, so the larger solid one is released early
    // to lower peak memory.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so a path may
    // follow the mesh's border with the agent's centre. Distances and regions are computed from
    // the shrunken area, so this goes first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *compact)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("regions");
    }
    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail("contours");
    }
    RecastPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    // Recast indexes these vertices with 16 bits, so a very large or finely cut level can fail
    // here; bigger cells give fewer vertices.
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return fail("polygons (too many vertices for one mesh?)");
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return fail("detail mesh");
    }
    // Nothing walkable was left, which is an ordinary outcome for some geometry and not logged as
    // an error.
    if (polys->npolys == 0) return std::nullopt;
    // Recast leaves the flags for the caller to fill. A polygon with flags 0 never passes the
    // query filter.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    // These pointers are borrowed from polys and detail, which must stay alive until
    // dtCreateNavMeshData has copied from them.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts in cfg. The climb comes back out of the tile header
    // in install().
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    std::copy(polys->bmin, polys->bmin + 3, params.bmin);
    std::copy(polys->bmax, polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("mesh data");
    Baked baked;
    // Copied into a vector so kept meshes are ordinary memory; Detour's buffer goes back through
    // its own dtFree.
    baked.data.assign(data, data + dataSize);
    dtFree(data);
    return baked;
}

// Builds the mesh and query in a local object and replaces detour_ only at the end, so each early
// return cleans up after itself.
bool NavMesh::install(const std::vector<unsigned char>& data) {
    // Detour frees the tile's data with the mesh, so it gets a copy of its own.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) return false;
    std::copy(data.begin(), data.end(), copy);
    auto detour = std::make_unique<Detour>();
    detour->mesh = dtAllocNavMesh();
    if (!detour->mesh) {
        dtFree(copy);
        log::error(kTag, "build failed: mesh allocation");
        return false;
    }
    if (dtStatusFailed(
            detour->mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // A failed init has not taken ownership of the copy, so it is freed here. After a
        // successful init the mesh owns it, and the later failure path must leave it alone.
        dtFree(copy);
        return false;
    }
    detour->query = dtAllocNavMeshQuery();
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh, kMaxNodes))) {
        log::error(kTag, "build failed: query init");
        return false;
    }
    detour->filter.setIncludeFlags(kWalkFlag);
    detour->filter.setExcludeFlags(0);
    // The mesh is one tile, stored at index 0. The cast selects the const overload, which is the
    // public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(detour->mesh)->getTile(0);
    detour->polygons = tile && tile->header ? tile->header->polyCount : 0;
    detour->climb = tile && tile->header ? tile->header->walkableClimb : 0;
    detour_ = std::move(detour);
    return true;
}

// A missing directory or file is a silent miss; a file that exists but fails a check is reported.
// Both make build() bake.
std::optional<NavMesh::Baked> NavMesh::readCache(uint64_t key) const {
    if (world_.dataDirectory().empty()) return std::nullopt;
    const std::filesystem::path path = cachePath(world_, key);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto damaged = [&](const std::string& why) -> std::optional<Baked> {
        log::warn(kTag, "navigation mesh cache " + path.string() + " is damaged (" + why +
                            "); baking it again");
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    CacheHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return damaged("no header");
    if (std::memcmp(header.magic, kCacheMagic, sizeof header.magic) != 0) {
        return damaged("not a navigation mesh");
    }
    // The name already holds the key; comparing it again catches a file that was copied or
    // renamed.
    if (header.version != kCacheVersion || header.key != key) return damaged("another mesh");
    // Checked before the resize, because a damaged 32-bit size could ask for nearly 4 GB.
    if (header.size == 0 || header.size > kMaxCachedBytes) return damaged("bad size");
    Baked baked;
    baked.key = key;
    baked.data.resize(header.size);
    if (!in.read(reinterpret_cast<char*>(baked.data.data()), header.size)) {
        return damaged("cut short");
    }
    if (fnv1a(baked.data.data(), baked.data.size()) != header.checksum) {
        return damaged("checksum");
    }
    return baked;
}

// Failures here only warn, since the mesh is already installed and the file just saves a later
// bake.
void NavMesh::writeCache(const Baked& baked) const {
    if (world_.dataDirectory().empty()) return;
    const std::filesystem::path path = cachePath(world_, baked.key);
    // Placed in the same folder as the final file, because a rename replaces in one step only
    // within a file system.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    CacheHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof header.magic);
    header.version = kCacheVersion;
    header.size = static_cast<uint32_t>(baked.data.size());
    header.key = baked.key;
    header.checksum = fnv1a(baked.data.data(), baked.data.size());
    {
        // The inner scope closes the file before the rename, which Windows refuses for an open
        // file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(baked.data.data()),
                  static_cast<std::streamsize>(baked.data.size()));
        // A stream that failed to open or write stays failed, so this one check covers the opening
        // and both writes.
        if (!out.flush()) {
            log::warn(kTag, "cannot write navigation mesh cache " + temporary.string() +
                                "; it is baked again next time");
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    // Whole or not at all: readers never see a half-written file.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        log::warn(kTag, "cannot write navigation mesh cache " + path.string() + ": " +
                            ec.message() + "; it is baked again next time");
        std::filesystem::remove(temporary, ec);
    }
}

void NavMesh::ensureBuilt() {
    if (dirty_) build();
}

bool NavMesh::hasMesh() {
    ensureBuilt();
    return detour_ != nullptr;
}

int NavMesh::polygonCount() {
    ensureBuilt();
    return detour_ ? detour_->polygons : 0;
}

std::optional<Vec3> NavMesh::samplePosition(Vec3 point, Vec3 halfExtents) {
    // An empty hint forces a full search, and what is learned is thrown away.
    NavHint none;
    return samplePosition(point, halfExtents, none);
}

std::optional<Vec3> NavMesh::samplePosition(Vec3 point, Vec3 halfExtents, NavHint& hint) {
    // Has to come before the hint is checked, as a rebuild changes buildCount_ and makes the hint
    // stale.
    ensureBuilt();
    if (!detour_) return std::nullopt;
    float onMesh[3];
    const dtPolyRef ref = detour_->nearest(point, halfExtents, onMesh, hintFor(hint, buildCount_));
    // Stored on a miss too, with polygon 0, so the next call starts from a full search.
    hint = {ref, buildCount_};
    if (!ref) return std::nullopt;
    return toVec(onMesh);
}

NavPath NavMesh::calculatePath(Vec3 from, Vec3 to, Vec3 fromExtents) {
    return calculatePath(from, to, fromExtents, nullptr);
}

// Each early return leaves the default path: Invalid and without corners. Finds the polygons to
// cross first, then pulls them into straight corners.
NavPath NavMesh::calculatePath(Vec3 from, Vec3 to, Vec3 fromExtents, NavHint* fromHint) {
    NavPath path;
    ensureBuilt();
    if (!detour_) return path;
    const Detour& d = *detour_;
    float start[3], end[3];
    const dtPolyRef startRef =
        d.nearest(from, fromExtents, start, fromHint ? hintFor(*fromHint, buildCount_) : 0);
    if (fromHint) *fromHint = {startRef, buildCount_};
    const dtPolyRef endRef = d.nearest(to, kGoalSearchExtents, end);
    if (!startRef || !endRef) return path;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus found = d.query->findPath(startRef, endRef, start, end, &d.filter, polys,
                                             &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return path;
    // A search can also succeed with a list that stops short of the goal, for instance when polys
    // is full, so the last polygon is compared as well.
    bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (partial) {
        // The goal's polygon was not reached: head for the closest point of the last one.
        float closest[3];
        if (dtStatusFailed(
                d.query->closestPointOnPoly(polys[polyCount - 1], end, closest, nullptr))) {
            return path;
        }
        std::copy(closest, closest + 3, end);
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // Many polygons may reduce to few corners: in open ground the result is just the start and the
    // end.
    const dtStatus straight = d.query->findStraightPath(
        start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return path;
    // A path longer than the buffers keeps its head; the agent re-plans on the way.
    partial = partial || dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(toVec(corners + 3 * i));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

void NavMesh::moveAgents() {
    // Rebuilds before any agent moves, so each sees the new build count and plans again within the
    // same update.
    ensureBuilt();
    const float dt = world_.time().deltaTime();
    // Agents leave the list only from their own enable/disable steps, never from a move.
    for (NavMeshAgent* agent : agents_) {
        if (agent->isActiveAndEnabled()) agent->move(*this, dt);
    }
}

void NavMesh::addAgent(NavMeshAgent& agent) {
    // A second entry would move the agent twice per update.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
}

void NavMesh::removeAgent(NavMeshAgent& agent) {
    // Removing an agent that is not listed does nothing, so disabling and then destroying one is
    // fine.
    std::erase(agents_, &agent);
}

}  // namespace engine
