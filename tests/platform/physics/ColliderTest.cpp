/*
 * Runs each collider shape through the simulation and checks the outcome by where bodies come to
 * rest and by how many bodies the simulation holds. Most tests drop dynamic bodies onto a ground
 * box made in SetUp, step long enough for them to settle and compare heights worked out from the
 * collider's size, scale and centre. Others change activation, parenting or transforms between
 * steps and compare body counts or new rest heights. The reflection test stands apart: it uses no
 * fixture and reads and writes fields by name.
 */
#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

using namespace engine;
using enginetest::PhysicsFixture;

class ColliderTest : public PhysicsFixture {
  protected:
    // Centred at -0.5 and 1 thick, the ground has its top face at y = 0, so the rest height of a
    // body is simply the distance from its origin down to its lowest point. It reaches from -20 to
    // 20 in x and z, which bounds where a test can drop things.
    void SetUp() override { staticBox("ground", {0, -0.5f, 0}, {40, 1, 40}); }
};

TEST_F(ColliderTest, ShapesComeToRestOnTheGroundAtTheirScaledSize) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        Vec3 scale;
        // Expected height of the object's origin, not of its lowest point. For bigBox, size 3
        // times scale 2 is 6 high, so the origin rests at 3. The scaledSphere takes the largest
        // axis of its scale: default radius 0.5 times 3 gives 1.5.
        float restY;
    };
    const Case cases[] = {
        {"box", [](GameObject& o) { o.addComponent<BoxCollider>(); }, Vec3::one(), 0.5f},
        {"bigBox",
         [](GameObject& o) {
             o.addComponent<BoxCollider>().setSize({2, 3, 2});
         },
         {1, 2, 1},
         3.0f},
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().setRadius(0.7f); },
         Vec3::one(), 0.7f},
        {"scaledSphere", [](GameObject& o) { o.addComponent<SphereCollider>(); }, {1, 3, 1}, 1.5f},
        {"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>(); }, Vec3::one(), 1.0f},
        {"offsetBox",
         [](GameObject& o) {
             auto& box = o.addComponent<BoxCollider>();
             // The box hangs 1 below the origin and reaches another 0.5 down, so the origin rests
             // at 1.5.
             box.setCenter({0, -1, 0});
         },
         Vec3::one(), 1.5f},
    };
    std::vector<Rigidbody*> bodies;
    float x = -15;
    for (const Case& c : cases) {
        // Adds 5 before use, so the six cases land at x = -10, -5, 0, 5, 10 and 15: far enough
        // apart not to touch and all above the ground.
        GameObject& o = object(c.name, {x += 5, 6, 0});
        o.transform().setLocalScale(c.scale);
        c.add(o);
        bodies.push_back(&o.addComponent<Rigidbody>());
    }
    // 150 steps of 0.02 s are 3 s, enough to fall and to come to rest; the velocity check below
    // fails for a body still moving.
    runSteps(150);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restY, 0.03f);
        EXPECT_NEAR(bodies[i]->velocity().magnitude(), 0, 0.05f);
    }
}

TEST_F(ColliderTest, ChildCollidersMoveWithTheParentsBody) {
    GameObject& car = object("car", {0, 5, 0});
    Rigidbody& rb = car.addComponent<Rigidbody>();
    // The position is in world space even with a parent: the wheel sits 1 below the car. With
    // radius 0.5 it rests at 0.5, which leaves the car at 1.5.
    GameObject& wheel = object("wheel", {0, 4, 0}, &car.transform());
    wheel.addComponent<SphereCollider>().setRadius(0.5f);
    runSteps(150);
    EXPECT_NEAR(car.transform().position().y, 1.5f, 0.03f);
    EXPECT_EQ(wheel.getComponent<Collider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(physics.bodyCount(), 2u) << "ground and one compound body";
}

TEST_F(ColliderTest, TerrainMeshHoldsBodiesAndBadMeshesAreRefused) {
    GameObject& terrain = object("terrain", {-10, 0, -10});
    // A flat grid of 5 by 5 heights, all 3. A ball of radius 0.5 ends at 3.5 on it but at 0.5 on
    // the ground, so the rest height tells which of the two caught it.
    terrain.addComponent<MeshCollider>().setTerrain(std::vector<float>(25, 3.0f), 5, 5);
    Rigidbody& onTerrain = ball("onTerrain", {0, 6, 0});
    onTerrain.setUseGravity(true);

    GameObject& broken = object("broken", {15, 0, 0});
    // Index 2 has no vertex, since only 0 and 1 exist, so the whole mesh must be refused and hold
    // nothing up.
    broken.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    Rigidbody& overBroken = ball("overBroken", {15, 6, 0});
    overBroken.setUseGravity(true);
    runSteps(150);
    EXPECT_NEAR(onTerrain.transform().position().y, 3.5f, 0.03f);
    EXPECT_NEAR(overBroken.transform().position().y, 0.5f, 0.03f) << "fell through to the ground";
}

TEST_F(ColliderTest, ActivationAddsAndRemovesBodies) {
    // Counts are compared with this base, which already includes the ground.
    const size_t base = physics.bodyCount();
    GameObject& crate = staticBox("crate", {0, 5, 0}, Vec3::one());
    Rigidbody& rb = crate.addComponent<Rigidbody>();
    GameObject& lid = staticBox("lid", {0, 6, 0}, Vec3::one());
    EXPECT_EQ(physics.bodyCount(), base + 2);
    // A collider moved under a rigidbody joins its body at the next step.
    lid.transform().setParent(&crate.transform());
    runSteps(1);
    EXPECT_EQ(physics.bodyCount(), base + 1) << "one compound";

    // Hiding the parent takes out the lid's collider too, because both belong to the one compound
    // body.
    crate.setActive(false);
    EXPECT_EQ(physics.bodyCount(), base);
    EXPECT_FALSE(rb.inSimulation());
    crate.setActive(true);
    EXPECT_EQ(physics.bodyCount(), base + 1);
    EXPECT_TRUE(lid.getComponent<Collider>()->inSimulation());

    lid.getComponent<Collider>()->setEnabled(false);
    EXPECT_FALSE(lid.getComponent<Collider>()->inSimulation());
    // Without its rigidbody the crate's box is static and stays where it is.
    world.destroy(rb);
    world.step();
    EXPECT_EQ(physics.bodyCount(), base + 1);
    const Vec3 at = crate.transform().position();
    runSteps(10);
    EXPECT_EQ(crate.transform().position(), at);

    world.destroy(crate);
    world.step();
    EXPECT_EQ(physics.bodyCount(), base);
}

TEST_F(ColliderTest, StaticCollidersFollowTheirTransforms) {
    GameObject& platform = staticBox("platform", {0, 10, 0}, {4, 1, 4});
    Rigidbody& rider = ball("rider", {0, 12, 0});
    rider.setUseGravity(true);
    runSteps(100);
    EXPECT_NEAR(rider.transform().position().y, 11.0f, 0.03f);
    // The first rest height was 10 + 0.5 + 0.5 = 11. Now the box is 3 high around y = 5, so its
    // top is at 6.5 and the ball must drop to 7, although it had already come to rest.
    platform.transform().setPosition({0, 5, 0});
    platform.transform().setLocalScale({1, 3, 1});
    runSteps(100);
    EXPECT_NEAR(rider.transform().position().y, 7.0f, 0.03f);
}

TEST(ColliderReflection, EveryFieldIsReflectedByItsName) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    Registry::instance().typeOf<Rigidbody>();
    Registry::instance().typeOf<BoxCollider>();
    Registry::instance().typeOf<SphereCollider>();
    Registry::instance().typeOf<CapsuleCollider>();
    Registry::instance().typeOf<MeshCollider>();
    for (const Case& c :
         {Case{"Rigidbody",
               {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints",
                "velocity", "angularVelocity"}},
          Case{"BoxCollider", {"isTrigger", "center", "size"}},
          Case{"SphereCollider", {"isTrigger", "center", "radius"}},
          Case{"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
          Case{"MeshCollider", {"isTrigger", "vertices", "indices"}}}) {
        const TypeInfo* type = Registry::instance().find(c.type);
        // Stops the test here on a missing type, since the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        for (const char* field : c.fields) EXPECT_NE(type->findField(field), nullptr) << field;
    }
    World world;
    GameObject& o = world.createObject("o");
    auto& capsule = o.addComponent<CapsuleCollider>();
    // The setter is handed the address of the Component base, not of the derived object. Reading
    // back through the normal getter shows that the reflected field and the real one are the same.
    ASSERT_TRUE(capsule.typeInfo().findField("height")->set(&static_cast<Component&>(capsule),
                                                            Value(3.5f)));
    EXPECT_EQ(capsule.height(), 3.5f);
    auto& rb = o.addComponent<Rigidbody>();
    ASSERT_TRUE(rb.typeInfo().findField("mass")->set(&static_cast<Component&>(rb), Value(4.0f)));
    EXPECT_EQ(rb.mass(), 4.0f);
}

TEST_F(ColliderTest, BodiesBeyondTheSimulationsMostAreLeftOutWithOneMessage) {
    // The local variable hides the fixture's method of the same name within its own initialiser,
    // hence the explicit this. The ball and the ground are added before the crates, so they are in
    // the simulation before it fills up.
    Rigidbody& ball = this->ball("ball", {0, 3, 0});
    ball.setUseGravity(true);
    LogCapture capture;
    // On a diagonal clear of the ground, each beyond the last on every axis, so the
    // broadphase never sorts them among each other.
    std::vector<GameObject*> crates;
    for (int i = 0; i < 16400; ++i) {
        // Runs from -9000 to about 9039. A step of 1.1 leaves a gap of 0.1 between crates of size
        // 1, and the 30 added to z keeps the crates near the origin past the ground's edge at 20.
        const float at = -9000.0f + 1.1f * static_cast<float>(i);
        crates.push_back(&staticBox("crate", {at, at, at + 30}, {1, 1, 1}));
    }
    EXPECT_EQ(capture.count("its most"), 1) << "said once";
    runSteps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "bodies already in still collide";
    // The last first: the broadphase takes bodies out fastest from its end.
    for (auto it = crates.rbegin(); it != crates.rend(); ++it) (*it)->setActive(false);
}
