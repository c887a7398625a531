/*
 * Tests pooled spawning, the list of minimap markers and the component that turns an object
 * towards a target, each in a small world of its own. Pooled objects go from spawn to return and
 * back to spawn, while markers come and go with the active state of their objects. The aiming
 * tests place or tag the targets first, then step the world once and read the follower's pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/packages/LookAtTarget.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/ObjectPool.h"

using namespace engine;

TEST(ObjectPoolTest, ReleasedMembersAreReusedAndOthersAreCopies) {
    World world;
    // Counts template runs, which tells a newly built object from a reused one.
    int built = 0;
    world.templates().add("Bullet", [&](GameObject&) { ++built; });
    world.templates().add("Wreck", [&](GameObject&) { ++built; });
    ObjectPools& pools = ObjectPools::of(world);
    // Only Bullet is pooled; Wreck stays as it is, to show the difference.
    pools.makePoolable("Bullet");

    GameObject* first = pools.spawn("Bullet", {1, 0, 0}, Quat::identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getComponent<PoolMember>(), nullptr);
    first->getComponent<PoolMember>()->returnToPool();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pools.idleCount("Bullet"), 1u);

    GameObject* again = pools.spawn("Bullet", {5, 0, 0}, Quat::identity());
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), (Vec3{5, 0, 0}));
    // Still one: the second spawn took the idle object, moved it and switched it on without
    // running the template again.
    EXPECT_EQ(built, 1);

    GameObject* wreck = pools.spawn("Wreck", {}, Quat::identity());
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->getComponent<PoolMember>(), nullptr);
    // A name with no template gives null, so callers have to check the result.
    EXPECT_EQ(pools.spawn("Nothing", {}, Quat::identity()), nullptr);
}

TEST(MinimapTest, MarkersFollowTheirObjectsUntilRemoved) {
    World world;
    auto& map = world.createObject("map").addComponent<MinimapController>();
    GameObject& enemy = world.createObject("enemy");
    auto& marker = enemy.addComponent<MinimapItem>();
    EXPECT_EQ(map.items(), std::vector<MinimapItem*>{&marker});
    enemy.setActive(false);
    EXPECT_TRUE(map.items().empty());
    enemy.setActive(true);
    EXPECT_TRUE(marker.shown());
    marker.remove();
    EXPECT_TRUE(map.items().empty());
    // Removal outlasts switching the object off and on, whereas a marker that was only deactivated
    // came back above.
    enemy.setActive(false);
    enemy.setActive(true);
    EXPECT_FALSE(marker.shown());
    EXPECT_TRUE(marker.removed());
}

TEST(LookAtTargetTest, FacesItsTargetAfterTheFrame) {
    World world;
    GameObject& target = world.createObject("target");
    target.transform().setPosition({10, 0, 0});
    auto& follower = world.createObject("gun").addComponent<LookAtTarget>();
    follower.target = &target;
    world.step();
    // The follower stands at the origin and the target is 10 along X, so its forward vector
    // becomes +X.
    EXPECT_NEAR(follower.transform().forward().x, 1.0f, 1e-5f);
}

TEST(LookAtTargetTest, WithoutATargetFacesTheShownObjectOfItsTagOrItsNamedChild) {
    World world;
    auto& follower = world.createObject("gun").addComponent<LookAtTarget>();
    follower.targetTag = "Player";
    follower.targetChild = "AimPoint";
    world.step();  // nobody tagged: it keeps its pose
    EXPECT_NEAR(follower.transform().forward().z, 1.0f, 1e-5f);

    GameObject& car = world.createObject("car");
    car.setTag("Player");
    car.transform().setPosition({10, 0, 0});
    GameObject& dragon = world.createObject("dragon");
    dragon.setTag("Player");
    dragon.transform().setPosition({0, 0, -10});
    world.createObject("AimPoint", &dragon.transform()).transform().setLocalPosition({0, 10, 0});
    // Both objects carry the tag, but the dragon is inactive, so the search must settle on the
    // car.
    dragon.setActive(false);
    world.step();
    EXPECT_EQ(follower.currentTarget(), &car);
    EXPECT_NEAR(follower.transform().forward().x, 1.0f, 1e-5f);

    // The one it follows goes: it finds the next, and aims at its child of that name.
    car.setActive(false);
    dragon.setActive(true);
    world.step();
    const Vec3 forward = follower.transform().forward();
    // The aim point is 10 above the dragon, at (0, 10, -10). Seen from the origin that direction
    // normalizes to (0, 0.707, -0.707), where the dragon itself would give y 0.
    EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(forward.z, -std::sqrt(0.5f), 1e-5f);
}
