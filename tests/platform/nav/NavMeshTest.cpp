/*
 * Checks how the navigation mesh is built from the boxes and providers of a world, and what its
 * queries answer. Changes to the sources only mark the mesh dirty; the next query, or a later
 * world step, rebuilds it, so the tests change the scene and then simply ask again. Build counts
 * and the reported origin tell a fresh bake from a mesh kept in memory or loaded from a file. The
 * cache test makes its own worlds over a shared directory, while the others use the fixture's
 * world.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "NavTestSupport.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class NavMeshTest : public navtest::NavFixture {
  protected:
    // Taken before any geometry exists. It stays usable as boxes come and go, because the mesh
    // object rebuilds itself and is not replaced.
    NavMesh& mesh = NavMesh::of(world);
    // The sideways reach is small, so a point counts as walkable only if the mesh is almost
    // directly below or above it.
    static constexpr Vec3 kNear{0.5f, 1.0f, 0.5f};

    bool walkable(Vec3 p) { return mesh.samplePosition(p, kNear).has_value(); }
    float pathLength(Vec3 from, Vec3 to) {
        NavPath path = mesh.calculatePath(from, to, kNear);
        // -1 for partial and invalid paths makes the length checks fail instead of passing on a
        // path that stops short.
        return path.status == NavPathStatus::Complete ? path.length() : -1;
    }
};

}  // namespace

TEST_F(NavMeshTest, SourceBoxesArePlacedByTheirWholeTransform) {
    struct Case {
        const char* name;
        Vec3 scale;
        float yaw;
        Vec3 parentPosition;
        Vec3 inside, outside;  // ground points the box covers, and does not
    };
    // The rotated box turns its 100 m side along z, so it covers z = 40 and no longer x = 40. The
    // mirrored one has a negative scale, which must not turn its top face away. The parented one
    // spans x from 40 to 60, so the origin is outside it.
    for (const Case& c : {
             Case{"scaled", {100, 1, 20}, 0, {}, {40, 0, 0}, {0, 0, 15}},
             Case{"rotated", {100, 1, 20}, 90, {}, {0, 0, 40}, {40, 0, 0}},
             Case{"mirrored", {-100, 1, 20}, 0, {}, {-40, 0, 0}, {0, 0, 15}},
             Case{"parented", {20, 1, 20}, 0, {50, 0, 0}, {55, 0, 5}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        // A world per case, so that one box cannot cover the point another must leave empty.
        World fresh;
        GameObject& parent = fresh.createObject("parent");
        parent.transform().setPosition(c.parentPosition);
        GameObject& box = fresh.createObject("box", &parent.transform());
        // With a height of 1 this puts the top face at y = 0, where the points are sampled.
        box.transform().setLocalPosition({0, -0.5f, 0});
        box.transform().setLocalScale(c.scale);
        box.transform().setLocalEulerAngles({0, c.yaw, 0});
        box.addComponent<NavMeshSource>();
        NavMesh& m = NavMesh::of(fresh);
        const auto on = m.samplePosition(c.inside, kNear);
        ASSERT_TRUE(on.has_value());
        EXPECT_NEAR(on->y, 0, 0.25f);  // the box's top face
        EXPECT_FALSE(m.samplePosition(c.outside, kNear).has_value());
    }
}

TEST_F(NavMeshTest, ObstaclesBlockAndErodeByTheAgentRadius) {
    addGround();
    addBox("pillar", {10, 1, 10}, {2, 2, 2}, false);
    addWall();
    // The wall's top is too narrow to stand on; the pillar's top is no ground at all.
    EXPECT_FALSE(walkable({0, 3, 0}));
    EXPECT_FALSE(walkable({10, 2, 10}));
    // Ground within the agent radius (0.5 m) of a wall is off the mesh.
    EXPECT_FALSE(mesh.samplePosition({0, 0, 0.7f}, {0.05f, 1, 0.05f}).has_value());
    // The wall's face is at z = 0.5 and the radius adds 0.5, so the mesh starts near z = 1: 0.7 is
    // off it and 2.0 on it. The 0.05 m reach keeps the search from finding ground farther away.
    EXPECT_TRUE(mesh.samplePosition({0, 0, 2.0f}, {0.05f, 1, 0.05f}).has_value());

    // Around the wall: at least the detour past its end (2 x hypot(10.5, 10) ~ 29 m).
    const float around = pathLength({0, 0, -10}, {0, 0, 10});
    EXPECT_GT(around, 28.0f);
    EXPECT_LT(around, 32.0f);
}

TEST_F(NavMeshTest, AddingOrRemovingASourceRebuildsBeforeTheNextQuery) {
    addGround();
    EXPECT_NEAR(pathLength({0, 0, -10}, {0, 0, 10}), 20, 0.2f);
    // Read after the first query, so the initial build is already counted.
    const int builds = mesh.buildCount();

    GameObject& wall = addWall();
    // Adding the wall only sets the flag; the query on the next line does the building.
    EXPECT_TRUE(mesh.isDirty());
    EXPECT_GT(pathLength({0, 0, -10}, {0, 0, 10}), 28.0f);

    wall.setActive(false);
    EXPECT_NEAR(pathLength({0, 0, -10}, {0, 0, 10}), 20, 0.2f);
    wall.setActive(true);
    world.destroy(wall);
    world.step();
    EXPECT_NEAR(pathLength({0, 0, -10}, {0, 0, 10}), 20, 0.2f);
    // One build each for the added and the hidden wall, and two for the stretch in which it is
    // shown again, destroyed and the world stepped.
    EXPECT_EQ(mesh.buildCount(), builds + 4);
}

TEST_F(NavMeshTest, PathsToUnreachableOrOffMeshGoals) {
    addGround();
    // A walled-in yard: a goal inside is reachable only as far as the outside of its fence.
    addBox("north", {30, 1.5f, 40}, {20, 3, 1});
    addBox("south", {30, 1.5f, 20}, {20, 3, 1});
    addBox("east", {40, 1.5f, 30}, {1, 3, 20});
    addBox("west", {20, 1.5f, 30}, {1, 3, 20});

    struct Case {
        const char* name;
        Vec3 goal;
        NavPathStatus status;
        Vec3 end;  // where the path ends (ignored for invalid paths)
        float tolerance;
    };
    // A goal just past the edge snaps to the mesh and still counts as complete. The yard goal has
    // a wide tolerance because any point outside the fence near it will do.
    for (const Case& c : {
             Case{"on the mesh", {-20, 0, 5}, NavPathStatus::Complete, {-20, 0, 5}, 0.1f},
             Case{"past the edge", {52, 0, -10}, NavPathStatus::Complete, {49.1f, 0, -10}, 0.5f},
             Case{"in the yard", {30, 0, 22}, NavPathStatus::Partial, {30, 0, 22}, 12.0f},
             Case{"far away", {300, 0, 0}, NavPathStatus::Invalid, {}, 0},
             Case{"high above", {0, 20, 0}, NavPathStatus::Invalid, {}, 0},
         }) {
        SCOPED_TRACE(c.name);
        NavPath path = mesh.calculatePath({0, 0, -10}, c.goal, kNear);
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavPathStatus::Invalid) {
            EXPECT_TRUE(path.corners.empty());
            // An invalid path has no corners, so front() and back() below must not be reached.
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_NEAR(distance(path.corners.front(), {0, 0, -10}), 0, 0.25f);
        const Vec3 end = path.corners.back();
        EXPECT_LE(distance(end, c.end), c.tolerance + 0.25f) << end;
        // Checked for each valid path: the wide tolerance alone would also accept an end inside
        // the fence.
        EXPECT_FALSE(end.x > 20 && end.x < 40 && end.z > 20 && end.z < 40) << "inside the yard";
    }
    // Nor from an off-mesh start.
    EXPECT_EQ(mesh.calculatePath({300, 0, 0}, {0, 0, 0}, kNear).status, NavPathStatus::Invalid);
}

TEST_F(NavMeshTest, ProvidersReplaceOrAddGeometry) {
    addGround();
    // A raised platform given as two triangles, wound to face up.
    mesh.addGeometryProvider([](World&, NavGeometry& out) {
        // The ground's vertices may already be in the lists, so the new indices have to start
        // after them.
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(),
                            {{100, 5, 100}, {100, 5, 120}, {120, 5, 120}, {120, 5, 100}});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
    const auto platform = mesh.samplePosition({110, 5, 110}, kNear);
    ASSERT_TRUE(platform.has_value());
    EXPECT_NEAR(platform->y, 5, 0.25f);
    EXPECT_TRUE(walkable({0, 0, 0}));

    // Without the base provider the sources are no longer asked.
    mesh.setGeometryProvider(nullptr);
    EXPECT_FALSE(walkable({0, 0, 0}));
    // Dropping the base provider leaves the added ones in place.
    EXPECT_TRUE(walkable({110, 5, 110}));

    // Bad geometry leaves no mesh, and says so.
    mesh.addGeometryProvider([](World&, NavGeometry& out) { out.indices.push_back(99); });
    // Must exist before hasMesh(), since that call triggers the build that logs the error.
    LogCapture capture;
    EXPECT_FALSE(mesh.hasMesh());
    EXPECT_TRUE(capture.contains("index out of range"));
    // The platform was valid by itself, but one bad index rejects the whole geometry, not just the
    // triangle it belongs to.
    EXPECT_FALSE(walkable({110, 5, 110}));
}

TEST_F(NavMeshTest, SceneLoadsRebuildFromTheNewScene) {
    for (float height : {0.0f, 5.0f}) {
        world.scenes().add("ground" + std::to_string(static_cast<int>(height)), -1,
                           [height](Scene& scene) {
                               GameObject& o = scene.createObject("ground");
                               o.transform().setPosition({0, height - 0.5f, 0});
                               o.addComponent<NavMeshSource>().size = {50, 1, 50};
                           });
    }
    // loadNow takes effect immediately, so the query below needs no step.
    ASSERT_TRUE(world.scenes().loadNow("ground0"));
    EXPECT_NEAR(mesh.samplePosition({0, 0, 0}, {1, 10, 1})->y, 0, 0.25f);
    ASSERT_TRUE(world.scenes().load("ground5"));
    // This load happens within the step, which leaves the new scene in place and the mesh dirty;
    // the second step rebuilds it.
    world.step();
    EXPECT_TRUE(mesh.isDirty());
    world.step();  // rebuilt before the agents move
    EXPECT_FALSE(mesh.isDirty());
    // The search reaches 10 m up and down and would find either ground, so a height near 5 shows
    // that the old one is gone.
    EXPECT_NEAR(mesh.samplePosition({0, 0, 0}, {1, 10, 1})->y, 5, 0.25f);
}

TEST_F(NavMeshTest, MeshesOfLayoutsMetBeforeAreKeptNotBakedAgain) {
    addGround();
    GameObject& wall = addWall();
    const Vec3 from{0, 0, -20}, to{0, 0, 20};
    ASSERT_TRUE(mesh.build());
    EXPECT_EQ(mesh.lastOrigin(), NavMeshOrigin::Baked);
    const int polygons = mesh.polygonCount();
    const std::vector<Vec3> around = mesh.calculatePath(from, to, kNear).corners;
    ASSERT_GT(around.size(), 2u) << "the path goes round the wall";

    // Disabling the component changes the layout although the wall object itself stays in the
    // world.
    wall.getComponent<NavMeshSource>()->setEnabled(false);
    ASSERT_TRUE(mesh.build());
    EXPECT_EQ(mesh.lastOrigin(), NavMeshOrigin::Baked) << "another layout";
    // Two corners, start and end, mean a straight line.
    EXPECT_EQ(mesh.calculatePath(from, to, kNear).corners.size(), 2u);

    wall.getComponent<NavMeshSource>()->setEnabled(true);
    ASSERT_TRUE(mesh.build());
    // The layout matches the first one again, so its mesh is reused. The checks below make sure it
    // is that mesh, down to identical corners.
    EXPECT_EQ(mesh.lastOrigin(), NavMeshOrigin::Kept);
    EXPECT_EQ(mesh.polygonCount(), polygons);
    EXPECT_EQ(mesh.calculatePath(from, to, kNear).corners, around);
}

// With a data directory the baked mesh is kept as a file that later runs load; a damaged
// file is reported by name, baked again and replaced.
TEST(NavMeshCacheTest, LaterRunsLoadTheBakedMeshAndDamagedFilesAreBakedAgain) {
    testsupport::TempDir dir;
    const Vec3 from{0, 0, -20}, to{0, 0, 20};
    const Vec3 near{0.5f, 1.0f, 0.5f};
    struct Run {
        NavMeshOrigin origin;
        int polygons;
        std::vector<Vec3> path;
    };
    // Each call builds the same two boxes in a world of its own, which is gone when it returns, so
    // only the files in the directory carry over to the next call.
    auto run = [&] {
        WorldOptions options;
        options.dataDirectory = dir.path();
        World w(std::move(options));
        for (auto [position, size] : {std::pair{Vec3{0, -0.5f, 0}, Vec3{100, 1, 100}},
                                      std::pair{Vec3{0, 1.5f, 0}, Vec3{20, 3, 1}}}) {
            GameObject& o = w.createObject("box");
            o.transform().setPosition(position);
            o.addComponent<NavMeshSource>().size = size;
        }
        NavMesh& m = NavMesh::of(w);
        EXPECT_TRUE(m.build());
        return Run{m.lastOrigin(), m.polygonCount(), m.calculatePath(from, to, near).corners};
    };
    const Run first = run();
    EXPECT_EQ(first.origin, NavMeshOrigin::Baked);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "navmesh")) {
        files.push_back(entry.path());
    }
    // One layout must leave one file; the damage below relies on having found the right one.
    ASSERT_EQ(files.size(), 1u);
    const std::filesystem::path file = files[0];
    const auto size = std::filesystem::file_size(file);

    const Run loaded = run();
    EXPECT_EQ(loaded.origin, NavMeshOrigin::File);
    EXPECT_EQ(loaded.polygons, first.polygons);
    EXPECT_EQ(loaded.path, first.path);

    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"cut short", [&] { std::filesystem::resize_file(file, size / 2); }},
        {"a byte flipped",
         [&] {
             // Opening for both reading and writing keeps the contents; output alone would
             // truncate the file.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(static_cast<std::streamoff>(size - 7));
             const char c = static_cast<char>(f.get());
             // Reading moved the position on by one, so it is set back to overwrite the same byte.
             // XOR with a nonzero value always changes it.
             f.seekp(static_cast<std::streamoff>(size - 7));
             f.put(static_cast<char>(c ^ 0x5a));
         }},
        {"something else", [&] { std::ofstream(file, std::ios::trunc) << "not a mesh"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        d.apply();
        // Set up after the damage and before the run, so the warning can only come from this load.
        LogCapture capture;
        const Run again = run();
        EXPECT_TRUE(capture.contains(file.string())) << "the warning names the file";
        EXPECT_EQ(again.origin, NavMeshOrigin::Baked);
        EXPECT_EQ(again.path, first.path);
        // Loading now works only if the previous run replaced the damaged file, which also gives
        // the next case an intact one to damage.
        EXPECT_EQ(run().origin, NavMeshOrigin::File) << "the file is whole again";
    }
}
