#include "NavTestSupport.h"

#include "platform/core/Log.h"

using namespace engine;

namespace {

class NavMeshTest : public navtest::NavFixture {
  protected:
    NavMesh& mesh = NavMesh::of(world);
    static constexpr Vec3 kNear{0.5f, 1.0f, 0.5f};

    bool walkable(Vec3 p) { return mesh.samplePosition(p, kNear).has_value(); }
    float pathLength(Vec3 from, Vec3 to) {
        NavPath path = mesh.calculatePath(from, to, kNear);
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
    for (const Case& c : {
             Case{"scaled", {100, 1, 20}, 0, {}, {40, 0, 0}, {0, 0, 15}},
             Case{"rotated", {100, 1, 20}, 90, {}, {0, 0, 40}, {40, 0, 0}},
             Case{"mirrored", {-100, 1, 20}, 0, {}, {-40, 0, 0}, {0, 0, 15}},
             Case{"parented", {20, 1, 20}, 0, {50, 0, 0}, {55, 0, 5}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        World fresh;
        GameObject& parent = fresh.createObject("parent");
        parent.transform().setPosition(c.parentPosition);
        GameObject& box = fresh.createObject("box", &parent.transform());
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
    EXPECT_TRUE(mesh.samplePosition({0, 0, 2.0f}, {0.05f, 1, 0.05f}).has_value());

    // Around the wall: at least the detour past its end (2 x hypot(10.5, 10) ~ 29 m).
    const float around = pathLength({0, 0, -10}, {0, 0, 10});
    EXPECT_GT(around, 28.0f);
    EXPECT_LT(around, 32.0f);
}

TEST_F(NavMeshTest, AddingOrRemovingASourceRebuildsBeforeTheNextQuery) {
    addGround();
    EXPECT_NEAR(pathLength({0, 0, -10}, {0, 0, 10}), 20, 0.2f);
    const int builds = mesh.buildCount();

    GameObject& wall = addWall();
    EXPECT_TRUE(mesh.isDirty());
    EXPECT_GT(pathLength({0, 0, -10}, {0, 0, 10}), 28.0f);

    wall.setActive(false);
    EXPECT_NEAR(pathLength({0, 0, -10}, {0, 0, 10}), 20, 0.2f);
    wall.setActive(true);
    world.destroy(wall);
    world.step();
    EXPECT_NEAR(pathLength({0, 0, -10}, {0, 0, 10}), 20, 0.2f);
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
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_NEAR(distance(path.corners.front(), {0, 0, -10}), 0, 0.25f);
        const Vec3 end = path.corners.back();
        EXPECT_LE(distance(end, c.end), c.tolerance + 0.25f) << end;
        EXPECT_FALSE(end.x > 20 && end.x < 40 && end.z > 20 && end.z < 40) << "inside the yard";
    }
    // Nor from an off-mesh start.
    EXPECT_EQ(mesh.calculatePath({300, 0, 0}, {0, 0, 0}, kNear).status, NavPathStatus::Invalid);
}

TEST_F(NavMeshTest, ProvidersReplaceOrAddGeometry) {
    addGround();
    // A raised platform given as two triangles, wound to face up.
    mesh.addGeometryProvider([](World&, NavGeometry& out) {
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
    EXPECT_TRUE(walkable({110, 5, 110}));

    // Bad geometry leaves no mesh, and says so.
    mesh.addGeometryProvider([](World&, NavGeometry& out) { out.indices.push_back(99); });
    LogCapture capture;
    EXPECT_FALSE(mesh.hasMesh());
    EXPECT_TRUE(capture.contains("index out of range"));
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
    ASSERT_TRUE(world.scenes().loadNow("ground0"));
    EXPECT_NEAR(mesh.samplePosition({0, 0, 0}, {1, 10, 1})->y, 0, 0.25f);
    ASSERT_TRUE(world.scenes().load("ground5"));
    world.step();
    EXPECT_TRUE(mesh.isDirty());
    world.step();  // rebuilt before the agents move
    EXPECT_FALSE(mesh.isDirty());
    EXPECT_NEAR(mesh.samplePosition({0, 0, 0}, {1, 10, 1})->y, 5, 0.25f);
}
