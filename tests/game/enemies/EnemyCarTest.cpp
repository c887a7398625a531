// Enemy cars: the chase across the navigation mesh, stopping and firing at the player inside
// their volume, and resuming the chase when it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/CarFixture.h"

namespace {

using car_test::CarWorld;
using car_test::kFireRate;
using engine::Vec3;

engine::NavMeshAgent& agentOf(game::EnemyCarAI& car) {
    return *car.getComponent<engine::NavMeshAgent>();
}

std::vector<engine::LookAtTarget*> followers(game::EnemyCarAI& car) {
    return car.FrontWheelAnimator->gameObject().getComponentsInChildren<engine::LookAtTarget>(true);
}

// Starts from true and looks for a counterexample, so a car without followers would count as both
// on and off. The cars from CarWorld have two, which keeps the two checks opposed.
bool followersOn(game::EnemyCarAI& car) {
    bool on = true;
    for (auto* f : followers(car)) on = on && f->enabled();
    return on;
}
bool followersOff(game::EnemyCarAI& car) {
    bool off = true;
    for (auto* f : followers(car)) off = off && !f->enabled();
    return off;
}

// The car holds on to the player form it found when it appeared. A change of active player does
// not redirect it until SetTarget is called.
TEST(EnemyCar, ChasesTheFormCapturedWhenItAppeared) {
    CarWorld w;
    game::EnemyCarAI& car = w.spawnCar({0, 0, -30});
    w.world.advanceSeconds(2);
    engine::NavMeshAgent& agent = agentOf(car);
    EXPECT_GT(car.transform().position().z, -27.0f);
    // The destination lies on the navigation mesh while the player stands at height 0.5, so the
    // tolerance of 1 takes up the difference in height.
    EXPECT_LT(engine::distance(agent.destination(), {0, 0, 60}), 1.0f);

    // The player changes form: the car keeps the hidden form as its target and stops
    // re-planning towards it.
    engine::GameObject& other = w.world.createObject("Car1");
    other.transform().setPosition({60, 0.5f, 0});
    w.gm->activePlayer = &other;
    w.player->setActive(false);
    // Moving the hidden form shows which plan the car follows: {0, 0, 60} is the old one, x -60
    // would mean that it still tracks the hidden form, and x 60 that it switched to the new one.
    w.player->transform().setPosition({-60, 0.5f, 0});
    w.world.advanceSeconds(1);
    EXPECT_EQ(car.TargetPlayer.get(), &w.player->transform());
    EXPECT_LT(engine::distance(agent.destination(), {0, 0, 60}), 1.0f);

    car.SetTarget();
    w.world.advanceFrames(1);
    EXPECT_LT(engine::distance(agent.destination(), {60, 0, 0}), 1.0f);
}

TEST(EnemyCar, InsideTheVolumeItHoldsStillFacesThePlayerAndFiresOncePerFireRate) {
    CarWorld w;
    game::EnemyCarAI& car = w.spawnCar({0, 0, 0});
    w.world.advanceFrames(1);
    // About 5 units away and so inside the 8 unit volume. The short advance that follows gives
    // physics time to report the contact and the car time to fire its first missile.
    w.player->transform().setPosition({3, 0.5f, 4});
    w.world.advanceSeconds(0.05);
    ASSERT_EQ(w.count("Missile"), 1);
    const Vec3 heldAt = car.transform().position();
    EXPECT_FALSE(agentOf(car).enabled());
    EXPECT_FALSE(car.FrontWheelAnimator->enabled());
    EXPECT_TRUE(followersOn(car));
    EXPECT_TRUE(car.GunAnimator->getBool("FireGun"));

    // The first missile is already out, so the list starts with the current time. At one shot a
    // second, shots near 0.07, 1.1, 2.1 and 3.2 s fall before the 3.5 s limit, which makes four.
    std::vector<double> shots{w.world.time().timePrecise()};
    while (w.world.time().timePrecise() < 3.5) {
        // The missile template is an empty object that nothing removes, so the count can only
        // rise, and a rise within one frame marks a shot.
        const int before = w.count("Missile");
        w.world.advanceFrames(1);
        if (w.count("Missile") > before) shots.push_back(w.world.time().timePrecise());
    }
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 1; i < shots.size(); ++i) {
        // Re-armed by a delayed call, fired in the next physics step after it.
        EXPECT_GE(shots[i] - shots[i - 1], kFireRate - 1e-6);
        // The allowance covers one frame of 1/60 s plus one physics step of 0.02 s, about 0.037 s
        // together.
        EXPECT_LE(shots[i] - shots[i - 1], kFireRate + 0.04);
    }
    EXPECT_EQ(w.oneShots("ray").size(), shots.size());
    EXPECT_LT(engine::distance(car.transform().position(), heldAt), 1e-4f);

    const Vec3 toPlayer = (w.player->transform().position() - heldAt).normalized();
    // The direction includes the player's height. A car at height 0 that turned only about the
    // vertical axis would reach about 0.995 here, so the limit of 0.999 asks for the upward tilt
    // too.
    EXPECT_GT(dot(car.transform().forward(), toPlayer), 0.999f);
    const engine::Transform& muzzle = *car.EnemyMissileLocation;
    const engine::Transform& missile = w.roots("Missile").back()->transform();
    EXPECT_LT(engine::distance(missile.position(), muzzle.position()), 1e-4f);
    // A rotation and its negated quaternion are the same turn, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(dot(missile.rotation(), muzzle.rotation())), 0.9999f);

    // A car switched off (as a wreck is) holds its fire though the player stays inside.
    car.setEnabled(false);
    const int fired = w.count("Missile");
    // Longer than two firing intervals, so a shot that was already scheduled would show up as
    // well.
    w.world.advanceSeconds(2.5);
    EXPECT_EQ(w.count("Missile"), fired);
}

// While holding, a plain car swaps its wheel animator for the wheel followers, and swaps back when
// it drives on. A droid leaves both as they were, so its wheel animator stays on and its followers
// stay off throughout.
TEST(EnemyCar, LeavingTheVolumeResumesTheChaseAndDroidsKeepTheirWheels) {
    for (bool droid : {false, true}) {
        SCOPED_TRACE(droid);
        CarWorld w;
        game::EnemyCarAI& car = w.spawnCar({0, 0, 0}, droid ? "EnemyDroid" : "EnemyCar");
        w.world.advanceFrames(1);
        w.player->transform().setPosition({0, 0.5f, 5});
        w.world.advanceSeconds(0.1);
        ASSERT_FALSE(agentOf(car).enabled());
        EXPECT_EQ(car.FrontWheelAnimator->enabled(), droid);
        EXPECT_EQ(followersOn(car), !droid);

        w.player->transform().setPosition({0, 0.5f, 40});
        w.world.advanceSeconds(0.1);
        EXPECT_TRUE(agentOf(car).enabled());
        EXPECT_TRUE(car.FrontWheelAnimator->enabled());
        EXPECT_TRUE(followersOff(car));
        // Measured after the chase has resumed, so the check shows new movement towards the player
        // at z 40 and not a leftover from before.
        const float z = car.transform().position().z;
        w.world.advanceSeconds(1);
        EXPECT_GT(car.transform().position().z, z + 0.5f);
    }
}

// A second car does not take over the instance while the first lives. Once the first is destroyed,
// the next car to appear takes it, and not the second one, although that is still there.
TEST(EnemyCar, TheFirstLiveCarHoldsTheInstance) {
    CarWorld w;
    game::EnemyCarAI& first = w.spawnCar({0, 0, -30});
    w.spawnCar({10, 0, -30});
    EXPECT_EQ(game::EnemyCarAI::instance.get(), &first);
    w.world.destroy(first.gameObject());
    w.world.advanceFrames(1);
    game::EnemyCarAI& third = w.spawnCar({-10, 0, -30});
    EXPECT_EQ(game::EnemyCarAI::instance.get(), &third);
}

}  // namespace
