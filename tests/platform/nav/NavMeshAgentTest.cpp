/*
 * Runs agents through a simulated world and checks how they plan, move, brake, pause and stay on
 * the navigation mesh. Each test starts with ground already in place, adds walls or boxes and
 * agents, sets a destination, then advances the world frame by frame through `run`, whose callback
 * lets conditions be checked on each frame as well as at the end. Ground has to exist before a
 * destination is set, because the path is planned inside that call. Loops over several cases reuse
 * one world, so they destroy their agent before the next case.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "NavTestSupport.h"

using namespace engine;
using navtest::kFrame;

namespace {

class NavMeshAgentTest : public navtest::NavFixture {
  protected:
    void SetUp() override { addGround(); }

    // Steps `seconds` of frames, calling `check` after each.
    void run(float seconds, const std::function<void()>& check = {}) {
        // Adding 0.5 rounds to the nearest frame; a plain cast would lose one whenever the product
        // fell just below a whole number. run(0.5f) is 30 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.step();
            // An empty std::function tests false, and calling it would throw.
            if (check) check();
        }
    }
    // Fails when the agent's body overlaps the wall added by addWall().
    static void expectClearOfWall(const NavMeshAgent& agent) {
        // The wall covers 10 m to either side in x and 0.5 m in z around the origin. It is grown
        // by the radius less 0.1 m of slack: with a radius of 0.5 the centre may not have |x| <
        // 10.4 and |z| < 0.9 together. Height is ignored.
        const Vec3 p = agent.transform().position();
        const float r = agent.radius - 0.1f;
        EXPECT_FALSE(std::abs(p.x) < 10 + r && std::abs(p.z) < 0.5f + r) << p;
    }
};

}  // namespace

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsAtItsDestination) {
    addWall();
    struct Case {
        const char* name;
        float stoppingDistance;
        bool autoBraking;
    };
    // The three agents start from the same point and walk in the same run, differing only in how
    // they should stop.
    const Case cases[] = {{"exact", 0, true}, {"short of it", 2, true}, {"no braking", 0, false}};
    std::vector<NavMeshAgent*> agents;
    // Per agent: its moving speeds, and the direction it last went at full speed.
    std::vector<std::vector<float>> speeds(std::size(cases));
    std::vector<Vec3> heading(std::size(cases));
    for (const Case& c : cases) {
        NavMeshAgent& a = addAgent({0, 0, -10});
        a.stoppingDistance = c.stoppingDistance;
        a.autoBraking = c.autoBraking;
        ASSERT_TRUE(a.setDestination({0, 0, 10}));
        EXPECT_TRUE(a.hasPath());
        // The path is complete when setDestination returns; no frame has to pass first.
        EXPECT_FALSE(a.pathPending());
        // Straight through would be 20 m. Touching the wall's end at x = 10 already takes 2 x
        // hypot(10, 10), about 28.3 m.
        EXPECT_GT(a.remainingDistance(), 28.0f);
        agents.push_back(&a);
    }
    std::vector<Vec3> before(agents.size());
    run(20, [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            const NavMeshAgent& a = *agents[i];
            expectClearOfWall(a);
            const float moved = distance(a.transform().position(), before[i]);
            // On the first frame `before` does not yet hold the agents' positions, so the distance
            // would mean nothing.
            if (world.time().frameCount() > 1) {
                // No frame may carry an agent farther than its speed allows, which would expose a
                // jump at a corner or on arrival. The small term absorbs rounding.
                EXPECT_LE(moved, a.speed * kFrame + 1e-4f);
            }
            before[i] = a.transform().position();
            const float speed = a.velocity().magnitude();
            // Standing frames are left out, so the last entries are the ones just before the stop,
            // however early the agent arrived.
            if (speed > 0) speeds[i].push_back(speed);
            if (speed > a.speed - 0.01f) heading[i] = flat(a.velocity());
        }
    });
    for (size_t i = 0; i < agents.size(); ++i) {
        const Case& c = cases[i];
        const NavMeshAgent& a = *agents[i];
        SCOPED_TRACE(c.name);
        const Vec3 p = a.transform().position();
        EXPECT_LE(distance(flat(p), {0, 0, 10}), c.stoppingDistance + 0.05f) << p;
        // With the line above this brackets the stop: for a stopping distance of 2 the agent must
        // end between 1.8 and 2.05 m from the goal. For 0 this lower bound is negative and always
        // holds.
        EXPECT_GE(distance(flat(p), {0, 0, 10}), c.stoppingDistance - 0.2f) << p;
        EXPECT_NEAR(p.y, 0, 0.25f);
        EXPECT_LT(a.velocity().magnitude(), 1e-4f);
        EXPECT_LE(a.remainingDistance(), c.stoppingDistance + 0.05f);
        // Reaching the end drops the path; holding short of it keeps it.
        EXPECT_EQ(a.hasPath(), c.stoppingDistance > 0);
        // Three frames before it stopped: braking for it, or still at full speed.
        ASSERT_GT(speeds[i].size(), 3u);
        // The assertion above keeps this index in range.
        const float late = speeds[i][speeds[i].size() - 3];
        if (c.autoBraking) {
            EXPECT_LT(late, 1.0f);
        } else {
            EXPECT_NEAR(late, a.speed, 0.01f);
        }
        // Facing where it went on its last leg.
        EXPECT_LT(angle(a.transform().forward(), heading[i]), 1.0f);
    }
}

TEST_F(NavMeshAgentTest, AcceleratesToItsSpeedAndTurnsAtItsAngularSpeed) {
    NavMeshAgent& a = addAgent({0, 0, 0});
    // Chosen so that both ramps end inside the 2 s simulated: full speed after 6 / 4 = 1.5 s, and
    // the quarter turn to the left after 90 / 120 = 0.75 s.
    a.speed = 6;
    a.acceleration = 4;
    a.angularSpeed = 120;
    ASSERT_TRUE(a.setDestination({-40, 0, 0}));  // to the left of where it faces (+z)

    run(kFrame);
    EXPECT_NEAR(a.velocity().magnitude(), 4 * kFrame, 1e-3f);
    EXPECT_NEAR(angle(a.transform().forward(), Vec3::forward()), 120 * kFrame, 0.01f);
    // Leaves out the frame already run, so the total is 0.5 s: speed 4 x 0.5 = 2 and a turn of 120
    // x 0.5 = 60 degrees.
    run(0.5f - kFrame);
    EXPECT_NEAR(a.velocity().magnitude(), 2, 0.01f);
    EXPECT_NEAR(angle(a.transform().forward(), Vec3::forward()), 60, 0.1f);
    run(1.5f);
    EXPECT_NEAR(a.velocity().magnitude(), 6, 1e-3f);
    EXPECT_LT(angle(a.transform().forward(), Vec3::left()), 0.1f);
    EXPECT_NEAR(angle(a.velocity(), Vec3::left()), 0, 0.1f);
}

TEST_F(NavMeshAgentTest, IsStoppedBrakesAndHoldsWithoutLosingThePath) {
    NavMeshAgent& a = addAgent({0, 0, -20});
    ASSERT_TRUE(a.setDestination({0, 0, 20}));
    run(2);
    // Braking must start from full speed, or the checks below would prove little.
    ASSERT_NEAR(a.velocity().magnitude(), a.speed, 1e-3f);

    a.setStopped(true);
    float speed = a.velocity().magnitude();
    run(1, [&] {
        const float now = a.velocity().magnitude();
        // Stopping is limited by the acceleration on each frame; the agent may not halt at once.
        EXPECT_LE(speed - now, a.acceleration * kFrame + 1e-3f);
        speed = now;
    });
    EXPECT_EQ(speed, 0);
    const Vec3 held = a.transform().position();
    run(1);
    // Compared for equality, so even a slow drift while stopped fails.
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), distance(held, {0, 0, 20}), 0.05f);

    a.setStopped(false);
    // No new destination is given: reaching the goal shows that the kept path is picked up again.
    run(15);
    EXPECT_LT(distance(flat(a.transform().position()), {0, 0, 20}), 0.05f);
}

TEST_F(NavMeshAgentTest, OnTheMeshOnlyNearItsSurface) {
    addWall();
    struct Case {
        const char* name;
        Vec3 position;
        bool onMesh;
    };
    for (const Case& c : {
             Case{"on the ground", {5, 0, 5}, true},
             Case{"a little above it", {5, 1.5f, 5}, true},
             Case{"against the wall", {0, 0, 1.4f}, true},
             Case{"inside the wall", {0, 0, 0}, false},
             Case{"high above it", {5, 10, 5}, false},
             Case{"beside the ground", {80, 0, 0}, false},
             Case{"far away", {500, 0, 500}, false},
         }) {
        SCOPED_TRACE(c.name);
        // Each agent starts on the mesh, so the failing cases also show that a warp off it clears
        // that state.
        NavMeshAgent& a = addAgent({5, 0, 5});
        EXPECT_EQ(a.warp(c.position), c.onMesh);
        EXPECT_EQ(a.isOnNavMesh(), c.onMesh);
        const Vec3 p = a.transform().position();
        if (c.onMesh) {
            EXPECT_NEAR(p.y, 0, 0.25f);  // put on the surface
            // A warp may shift the agent sideways by no more than about its radius to find the
            // surface.
            EXPECT_LT(distance(flat(p), flat(c.position)), a.radius + 0.01f);
        } else {
            EXPECT_EQ(p, c.position);  // put where asked
            EXPECT_FALSE(a.setDestination({5, 0, 5}));
            EXPECT_FALSE(a.hasPath());
            // Off the mesh, stepping must neither pull the agent back nor give it a velocity.
            run(0.5f);
            EXPECT_EQ(a.transform().position(), c.position);
            EXPECT_EQ(a.velocity(), Vec3::zero());
        }
        world.destroy(a.gameObject());
        world.step();
    }
}

TEST_F(NavMeshAgentTest, GoalsOffTheMeshSnapToItOrFailQuietly) {
    NavMeshAgent& a = addAgent({40, 0, -10});
    ASSERT_TRUE(a.setDestination({52, 0, -10}));  // 2 m past the ground's edge
    // The destination reads back as the snapped point, not as the 52 that was asked for. The
    // ground ends at x = 50 and the mesh a little before that.
    EXPECT_NEAR(a.destination().x, 49.4f, 0.5f);
    run(5);
    EXPECT_LT(distance(a.transform().position(), a.destination()), 0.05f);

    const Vec3 here = a.transform().position();
    EXPECT_FALSE(a.setDestination({300, 0, 0}));
    EXPECT_FALSE(a.hasPath());
    // After a refused goal the destination is the agent's own position, so callers do not read
    // back a place it will never go to.
    EXPECT_EQ(a.destination(), here);
    run(1);
    EXPECT_EQ(a.transform().position(), here);
}

TEST_F(NavMeshAgentTest, ANewDestinationReplansFromWhereTheAgentIs) {
    NavMeshAgent& a = addAgent({0, 0, -10});
    ASSERT_TRUE(a.setDestination({20, 0, -10}));
    run(2);
    const float turnedAt = a.transform().position().x;
    ASSERT_GT(turnedAt, 4.0f);
    ASSERT_TRUE(a.setDestination({-20, 0, -10}));
    float farthest = turnedAt;
    run(15, [&] { farthest = std::max(farthest, a.transform().position().x); });
    // The agent has built up speed towards +x, yet may not slide on by more than a millimetre: a
    // new path redirects its motion at once.
    EXPECT_LE(farthest, turnedAt + 1e-3f);
    EXPECT_LT(distance(flat(a.transform().position()), {-20, 0, -10}), 0.05f);
}

TEST_F(NavMeshAgentTest, ReplansWhenTheMeshChangesOrItIsMovedFromOutside) {
    NavMeshAgent& a = addAgent({0, 0, -10});
    ASSERT_TRUE(a.setDestination({0, 0, 10}));
    run(1);
    // The agent must still be short of z = 0, so that the wall really lands between it and its
    // goal.
    ASSERT_LT(a.transform().position().z, -5.0f);
    addWall();  // now across its straight way
    // The destination is not set again; the agent has to notice the changed mesh by itself.
    run(20, [&] { expectClearOfWall(a); });
    EXPECT_LT(distance(flat(a.transform().position()), {0, 0, 10}), 0.05f);

    // Put past the wall by hand mid-way, it goes on from there instead of back around.
    ASSERT_TRUE(a.setDestination({0, 0, -10}));
    run(2);
    // Moves the transform directly instead of through warp, so the agent has to detect the jump on
    // its own.
    a.transform().setPosition({0, 0, -5});
    float highest = -5;
    run(3, [&] { highest = std::max(highest, a.transform().position().z); });
    // Following the old corners would first lead back towards the wall's end and raise z above -5.
    EXPECT_LE(highest, -5 + 1e-3f);
    EXPECT_LT(distance(flat(a.transform().position()), {0, 0, -10}), 0.05f);
}

TEST_F(NavMeshAgentTest, FrozenWithoutScaledTimeOrWhileDisabledOrHidden) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&, bool)> pause;  // true: pause, false: resume
    };
    for (const Case& c : {
             Case{"time scale 0",
                  [this](NavMeshAgent&, bool p) { world.time().setTimeScale(p ? 0.0f : 1.0f); }},
             Case{"agent disabled", [](NavMeshAgent&a, bool p) { a.setEnabled(!p); }},
             Case{"object hidden", [](NavMeshAgent&a, bool p) { a.gameObject().setActive(!p); }},
         }) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& a = addAgent({0, 0, -20});
        ASSERT_TRUE(a.setDestination({0, 0, 20}));
        run(1);
        const Vec3 paused = a.transform().position();
        // Taken before the pause, to show that the path is neither lost nor used up while frozen.
        const float remaining = a.remainingDistance();
        c.pause(a, true);
        run(2);
        EXPECT_EQ(a.transform().position(), paused);
        EXPECT_TRUE(a.hasPath());
        EXPECT_FLOAT_EQ(a.remainingDistance(), remaining);
        // Also undoes the time scale, which belongs to the shared world and would otherwise freeze
        // the later cases.
        c.pause(a, false);
        run(15);
        EXPECT_LT(distance(flat(a.transform().position()), {0, 0, 20}), 0.05f);
        world.destroy(a.gameObject());
        world.step();
    }
}

TEST_F(NavMeshAgentTest, ReflectedFields) {
    NavMeshAgent& a = addAgent({0, 0, 0});
    const TypeInfo& type = a.typeInfo();
    // These fields must be writable; the second list must have no setter.
    for (const char* name : {"speed", "acceleration", "angularSpeed", "stoppingDistance",
                             "isStopped", "destination"}) {
        SCOPED_TRACE(name);
        const FieldInfo* field = type.findField(name);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->set);
    }
    for (const char* name : {"isOnNavMesh", "remainingDistance", "velocity"}) {
        SCOPED_TRACE(name);
        const FieldInfo* field = type.findField(name);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->set);
    }
    // Writing the field has to plan a path immediately, as setDestination does: from the origin to
    // x = 10 leaves 10 m.
    ASSERT_TRUE(type.findField("destination")->set(&static_cast<Component&>(a), Vec3{10, 0, 0}));
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), 10, 0.1f);
    ASSERT_TRUE(type.findField("isStopped")->set(&static_cast<Component&>(a), true));
    EXPECT_TRUE(a.isStopped());
    // std::get throws if the field holds another type, so this checks the type as well as the
    // value.
    EXPECT_EQ(std::get<bool>(type.findField("isOnNavMesh")->get(&static_cast<Component&>(a))),
              true);
}

// Agents crossing many polygons, up steps onto platforms and down again, always stand where
// the mesh's own nearest-point search puts them, and reach their goals.
TEST_F(NavMeshAgentTest, StandsOnTheSurfaceTheMeshFindsAcrossStepsAndPlatforms) {
    // Steps of 0.3 m (less than the 0.4 m an agent climbs) up to a platform, and a block.
    addBox("step1", {-10, 0.15f - 0.5f, 0}, {6, 1, 30});
    // Each box is 1 m high, so its centre sits 0.5 m below the wanted top. The tops are at 0.15,
    // 0.45 and 0.75 m, and the boxes meet at x = -7 and x = -1 without a gap.
    addBox("step2", {-4, 0.45f - 0.5f, 0}, {6, 1, 30});
    addBox("platform", {6, 0.75f - 0.5f, 0}, {14, 1, 30});
    addBox("block", {6, 1.5f, 8}, {4, 3, 4}, false);
    NavMesh& mesh = NavMesh::of(world);
    // With only a few polygons the walks would hardly cross any edges and the test would show
    // little.
    ASSERT_GT(mesh.polygonCount(), 8);
    struct Walk {
        Vec3 from, to;
    };
    // The first walk ends on the platform, the second starts there, and the third begins and ends
    // on the ground on opposite sides.
    const Walk walks[] = {
        {{-30, 0, -10}, {10, 0.75f, 12}},
        {{10, 0.75f, -12}, {-30, 0, 10}},
        {{-20, 0, 14}, {20, 0, -14}},
    };
    std::vector<NavMeshAgent*> agents;
    for (const Walk& w : walks) {
        NavMeshAgent& a = addAgent(w.from);
        a.speed = 6;
        a.acceleration = 20;
        ASSERT_TRUE(a.setDestination(w.to));
        agents.push_back(&a);
    }
    float climbed = 0;
    run(16, [&] {
        for (NavMeshAgent* a : agents) {
            const Vec3 p = a->transform().position();
            const auto surface = mesh.samplePosition(p, {a->radius, a->height, a->radius});
            // A failed assertion returns from this lambda only, so later frames still run.
            ASSERT_TRUE(surface.has_value()) << p;
            EXPECT_NEAR(distance(*surface, p), 0, 1e-4f) << p;
            climbed = std::max(climbed, p.y);
        }
    });
    // Step two tops out at 0.45 m and the platform at 0.75 m, so a height above 0.6 m means an
    // agent stood on the platform.
    EXPECT_GT(climbed, 0.6f) << "they went over the platform";
    for (size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(distance(flat(agents[i]->transform().position()), flat(walks[i].to)), 0.05f);
    }
}
