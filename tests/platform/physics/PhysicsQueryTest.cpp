/*
 * Exercises raycasts, linecasts and sphere overlaps against a fixed row of boxes along the z axis.
 * The fixture builds the row once per test, and the tests tell the boxes apart by layer, by
 * trigger flag and by distance. Expected distances follow from the boxes' faces, half a metre
 * either side of their centres. The last test moves objects and queries without stepping the world
 * in between.
 */
#include "PhysicsFixture.h"

using namespace engine;
using enginetest::PhysicsFixture;

class PhysicsQueryTest : public PhysicsFixture {
  protected:
    // Three unit boxes at z = 5, 10, 15 on layers 0, 1, 2; the middle one a trigger.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            GameObject& o =
                staticBox("box" + std::to_string(i), {0, 0, 5.0f * (i + 1)}, Vec3::one());
            o.setLayer(i);
            boxes.push_back(o.getComponent<Collider>());
        }
        boxes[1]->setIsTrigger(true);
    }
    std::vector<Collider*> boxes;
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderWithItsHitDetails) {
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back as 4.5 metres to the near face
    // (5 - 0.5), so it is not counted in lengths of the direction.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.collider, boxes[0]);
    EXPECT_EQ(hit.gameObject(), &boxes[0]->gameObject());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(approximately(hit.point, {0, 0, 4.5f}, 1e-3f));
    EXPECT_TRUE(approximately(hit.normal, {0, 0, -1}, 1e-3f));

    struct Case {
        int mask;
        bool triggers;
        float maxDistance;
        int expected;  // box index, -1 for no hit
    };
    // Mask ~1 drops layer 0. With triggers off the middle box drops out too, leaving box 2. A
    // limit of 4 ends short of the first face at 4.5.
    for (Case c : {Case{kAllLayers, true, 100, 0}, Case{~1, false, 100, 2}, Case{~1, true, 100, 1},
                   Case{1 << 1, false, 100, -1}, Case{kAllLayers, false, 4, -1},
                   Case{kAllLayers, false, PhysicsWorld::kInfinity, 0}}) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
        RaycastHit h;
        const bool found =
            physics.raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, h, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected >= 0);
        if (found && c.expected >= 0) {
            EXPECT_EQ(h.collider, boxes[c.expected]);
        }
    }
    // A zero direction gives no ray to follow and must count as a miss.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vec3::zero(), 100, hit));
}

TEST_F(PhysicsQueryTest, RaycastAllSortsByDistanceAndLinecastStopsAtItsEnd) {
    auto hits = Physics::raycastAll(world, {0, 0, 20}, {0, 0, -1}, 100, kAllLayers, true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, boxes[2]);
    EXPECT_EQ(hits[1].collider, boxes[1]);
    EXPECT_EQ(hits[2].collider, boxes[0]);
    EXPECT_LT(hits[0].distance, hits[1].distance);

    RaycastHit hit;
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, 4}, hit));
    ASSERT_TRUE(physics.linecast({0, 0, 20}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider, boxes[2]);
}

TEST_F(PhysicsQueryTest, OverlapSphereListsNearestFirstWithinTheMask) {
    // The sphere spans z = 4 to 14. Box 1 starts 0.5 away and box 0 ends 3.5 away, while box 2
    // starts at 14.5, out of reach.
    auto found = physics.overlapSphere({0, 0, 9}, 5, kAllLayers, true);
    EXPECT_EQ(found, (std::vector<Collider*>{boxes[1], boxes[0]}));
    EXPECT_EQ(physics.overlapSphere({0, 0, 9}, 5), (std::vector<Collider*>{boxes[0]}));
    EXPECT_EQ(Physics::overlapSphere(world, {0, 0, 9}, 5, 1 << 2, true), std::vector<Collider*>{});
    // Box 1 is only 1.9 m away here, but it is a trigger and the default leaves triggers out.
    EXPECT_EQ(physics.overlapSphere({0, 0, 7.6f}, 2), std::vector<Collider*>{}) << "2.1 m away";
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesMadeThisFrameAndNameCompoundChildren) {
    // No step runs between this move and the raycast, so the query itself has to pick up the new
    // position.
    boxes[0]->transform().setPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    GameObject& car = object("car", {10, 0, 0});
    Rigidbody& rb = car.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    car.addComponent<BoxCollider>();
    GameObject& roof = object("roof", {10, 2, 0}, &car.transform());
    roof.addComponent<SphereCollider>();
    // The step lets the body settle at x = 10 first. The move to x = 20 that follows must then
    // carry the roof along, although no further step runs.
    runSteps(1);
    car.transform().setPosition({20, 0, 0});
    ASSERT_TRUE(physics.raycast({20, 10, 0}, Vec3::down(), 100, hit));
    EXPECT_EQ(hit.collider, roof.getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, &rb);
    ASSERT_TRUE(physics.raycast({20, 0, -10}, Vec3::forward(), 100, hit));
    EXPECT_EQ(hit.collider, car.getComponent<Collider>());
}
