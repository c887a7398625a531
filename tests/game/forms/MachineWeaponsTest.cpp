// The jet's and tank's guns and rockets, the tank's tracks and the laser beam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/RobotFixture.h"
#include "game/forms/JetFunctions.h"
#include "game/forms/LaserDestroyer.h"
#include "game/forms/TankBattleFunctions.h"
#include "game/forms/TankTracksRotator.h"
#include "platform/core/World.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Far more than a test fires, so running dry does not hide a shot and the used ammunition equals
// the shots.
constexpr int kAmmo = 1000;

// Gives GunRig one set of names for both forms: pointers to the members that hold the weapon
// controllers, and the name of the reflected rocket operation. A further form needs just another
// struct like this and an entry in GunKinds.
struct JetGuns {
    using T = game::JetFunctions;
    static constexpr auto gunA = &T::MachineGunALauncher;
    static constexpr auto gunB = &T::MachineGunBLauncher;
    static constexpr auto rocket = &T::RocketLauncher;
    static constexpr const char* rocketOp = "FireRocket";
};
struct TankGuns {
    using T = game::TankBattleFunctions;
    static constexpr auto gunA = &T::GunALauncher;
    static constexpr auto gunB = &T::GunBLauncher;
    static constexpr auto rocket = &T::RocketLauncher;
    static constexpr const char* rocketOp = "TankRocketLauncher";
};

// A form with the gun component and three weapon controllers of one launcher each; a
// launcher's shots are counted by the ammunition it used.
template <class Guns>
struct GunRig {
    // The world owns the form, its gun component and the launchers; the pointers below only borrow
    // them.
    engine::World world;
    GameObject* form = nullptr;
    typename Guns::T* guns = nullptr;
    engine::WeaponLauncher* a = nullptr;
    engine::WeaponLauncher* b = nullptr;
    engine::WeaponLauncher* r = nullptr;

    // Types are registered first, since callRocket looks its operation up in the type information.
    // The empty Shot template gives the launchers something to create.
    GunRig() {
        game::registerGameTypes();
        world.templates().add("Shot", [](GameObject&) {});
        form = &world.createObject("Form");
        guns = &form->addComponent<typename Guns::T>();
        a = &weapon(Guns::gunA, 0.1f);
        b = &weapon(Guns::gunB, 0.1f);
        r = &weapon(Guns::rocket, 0.5f);
    }
    // The slot is a pointer to member, so one function can fill any of the three controllers. The
    // returned launcher stays valid with the world, even when a test later clears the slot.
    engine::WeaponLauncher& weapon(engine::Ref<engine::WeaponController> Guns::T::*slot,
                                   float rate) {
        GameObject& o = world.createObject("Weapon", &form->transform());
        auto& launcher = o.addComponent<engine::WeaponLauncher>();
        launcher.projectile = {"Shot"};
        launcher.fireRate = rate;
        launcher.ammo = kAmmo;
        auto& controller = o.addComponent<engine::WeaponController>();
        controller.launchers = {&launcher};
        guns->*slot = &controller;
        return launcher;
    }
    static int shots(const engine::WeaponLauncher* l) { return kAmmo - l->ammo; }
    // Goes through reflection, the way an operation is called by name, and so also checks that the
    // name is registered. A failed ASSERT leaves only this function, not the test that called it.
    void callRocket() {
        const engine::OpInfo* op = guns->typeInfo().findOp(Guns::rocketOp);
        ASSERT_NE(op, nullptr);
        std::string error;
        ASSERT_TRUE(op->invoke(*guns, {}, &error)) << error;
    }
};

template <class Guns>
class GunsTest : public ::testing::Test {};
using GunKinds = ::testing::Types<JetGuns, TankGuns>;
// Runs each test below once for the jet and once for the tank.
TYPED_TEST_SUITE(GunsTest, GunKinds);

TYPED_TEST(GunsTest, HoldingFireShootsBothGunsAtTheirLaunchersRate) {
    GunRig<TypeParam> rig;
    // A frame passes with the button up, so the change to held falls in a later one.
    rig.world.advanceFrames(1);
    rig.world.input().setButton("FireMachineGuns", true);
    rig.world.advanceSeconds(1);
    // One shot at once, then one every 0.1 s: 10 or 11 in a second of frames.
    for (const engine::WeaponLauncher* gun : {rig.a, rig.b}) {
        EXPECT_GE(rig.shots(gun), 10);
        EXPECT_LE(rig.shots(gun), 11);
    }
    // The gun button leaves the rocket launcher alone.
    EXPECT_EQ(rig.shots(rig.r), 0);
    // Taken before the release, so a single shot fired in the second that follows would be
    // noticed.
    const int before = rig.shots(rig.a);
    rig.world.input().setButton("FireMachineGuns", false);
    rig.world.advanceSeconds(1);
    EXPECT_EQ(rig.shots(rig.a), before);
}

TYPED_TEST(GunsTest, TheRocketOperationLaunchesOnePerCallWithinTheLaunchersRate) {
    GunRig<TypeParam> rig;
    rig.world.advanceFrames(1);
    rig.callRocket();
    EXPECT_EQ(rig.shots(rig.r), 1);
    // The call itself succeeds, as callRocket asserts; it is the launcher that holds the shot
    // back.
    rig.callRocket();  // inside the rocket pod's 0.5 s
    EXPECT_EQ(rig.shots(rig.r), 1);
    rig.world.advanceSeconds(0.6);
    rig.callRocket();
    EXPECT_EQ(rig.shots(rig.r), 2);
    EXPECT_EQ(rig.shots(rig.a) + rig.shots(rig.b), 0);
}

TYPED_TEST(GunsTest, MissingWeaponControllersFireNothing) {
    GunRig<TypeParam> rig;
    // Gun B is left in place on purpose: an empty gun A must not keep the other gun from firing.
    rig.guns->*TypeParam::gunA = nullptr;
    rig.guns->*TypeParam::rocket = nullptr;
    rig.world.input().setButton("FireMachineGuns", true);
    rig.world.advanceSeconds(0.5);
    // With no controller in its slot the operation still has to report success and simply do
    // nothing.
    rig.callRocket();
    EXPECT_EQ(rig.shots(rig.a), 0);
    EXPECT_EQ(rig.shots(rig.r), 0);
    EXPECT_GT(rig.shots(rig.b), 0);
}

// --- Tracks -------------------------------------------------------------------------------

TEST(TankTracksRotator, OffsetMovesByTheSpeedEveryFrameWhicheverWayTheTankDrives) {
    struct Case {
        Vec3 velocity;
        // Minus the length of the velocity times the multiplier: forward, backward and the
        // diagonal 3, 0, 4 all have length 5, so 5 × 0.01 moves the offset by −0.05.
        float perFrame;
    };
    constexpr float kMultiplier = 0.01f;
    for (const Case c : {Case{{0, 0, 0}, 0}, Case{{0, 0, 5}, -0.05f}, Case{{0, 0, -5}, -0.05f},
                         Case{{3, 0, 4}, -0.05f}}) {
        engine::World world;
        game::registerGameTypes();
        GameObject& tank = world.createObject("Tank");
        tank.setActive(false);
        tank.addComponent<engine::BoxCollider>();
        auto& rb = tank.addComponent<engine::Rigidbody>();
        // Without gravity the speed set below stays the same over the frames measured.
        rb.setUseGravity(false);
        auto& look =
            world.createObject("Tracks", &tank.transform()).addComponent<engine::MeshRenderer>();
        look.textureOffset = {0.25f, 0.5f};
        auto& tracks = tank.addComponent<game::TankTracksRotator>();
        tracks.TankTracks = &look;
        tracks.OffsetMultiplier = kMultiplier;
        tank.setActive(true);
        rb.setVelocity(c.velocity);
        // Ten frames at −0.05 take x from 0.25 to −0.25: the offset counts frames, not seconds,
        // and is not wrapped into 0 to 1.
        world.advanceFrames(10);
        // The test does not assign this field; the component finds the rigid body on its own
        // object.
        EXPECT_EQ(tracks.TankMass.get(), &rb);
        EXPECT_NEAR(look.textureOffset.x, 0.25f + 10 * c.perFrame, 1e-4) << c.velocity.z;
        EXPECT_FLOAT_EQ(look.textureOffset.y, 0.5f);
    }
}

// --- Laser --------------------------------------------------------------------------------

struct LaserRig : robot_test::RobotWorld {
    // A trigger on a kinematic body: it reports what enters without pushing it, and stays where
    // the test puts it.
    GameObject& laser(Vec3 at) {
        GameObject& beam = world.createObject("Laser");
        beam.transform().setPosition(at);
        auto& box = beam.addComponent<engine::BoxCollider>();
        box.setSize({2, 4, 2});
        box.setIsTrigger(true);
        beam.addComponent<engine::Rigidbody>().setIsKinematic(true);
        beam.addComponent<game::LaserDestroyer>();
        return beam;
    }
    // The tag, blast and wreck are set while the car is inactive, so the damage component has them
    // when it starts. Without gravity the car stays in the beam's path.
    game::DamageManager& trafficCar(Vec3 at, const char* tag) {
        GameObject& car = world.createObject("Car");
        car.setTag(tag);
        car.setActive(false);
        car.transform().setPosition(at);
        car.addComponent<engine::BoxCollider>().setSize({2, 1.6f, 4});
        car.addComponent<engine::Rigidbody>().setUseGravity(false);
        auto& damage = car.addComponent<game::DamageManager>();
        damage.Effect = {"Blast"};
        damage.destroyedvehicle = {"Wreck"};
        car.setActive(true);
        return damage;
    }
};

TEST(LaserDestroyer, DestroysANoticingEnemyRobotThatEntersIt) {
    for (const bool noticed : {true, false}) {
        LaserRig w;
        robot_test::Robot r = w.spawn({0, 0, 0});
        w.world.advanceFrames(1);
        // The one difference between the two runs; a robot that has not noticed the player must
        // come through with full health.
        r.mind->isTarget = noticed;
        // A Ref rather than the plain pointer, because the kill may destroy the component and the
        // check afterwards has to ask about it.
        const engine::Ref<game::EnemyFireGroundedRobot> health(r.health);
        // Starts 30 away and is moved in after two frames, so the overlap begins as an entry
        // rather than existing from the start.
        GameObject& beam = w.laser({30, 1, 0});
        w.world.advanceFrames(2);
        beam.transform().setPosition({0, 1, 0});
        w.world.advanceFrames(3);
        if (noticed) {
            EXPECT_TRUE(robot_test::killed(health));
            // The kill has to pay its reward as well, once.
            EXPECT_EQ(w.ui->currentPoints, game::EnemyFireGroundedRobot::kKillReward);
        } else {
            EXPECT_FLOAT_EQ(r.health->enemyHealth, robot_test::kHealth);
        }
    }
}

TEST(LaserDestroyer, WrecksTrafficCarsAndLeavesOtherTagsAlone) {
    struct Case {
        const char* tag;
        bool wrecked;
    };
    // All three cars carry the same damage component, so the tag alone decides. The Enemy tag
    // without a robot behind it also leaves the car at its 100.
    for (const Case c : {Case{"TrafficCar", true}, Case{"Vehicle", false}, Case{"Enemy", false}}) {
        LaserRig w;
        game::DamageManager& car = w.trafficCar({30, 1, 30}, c.tag);
        GameObject& beam = w.laser({0, 1, 30});
        w.world.advanceFrames(2);
        // The beam jumps onto the car, and three frames give the physics time to report the
        // contact.
        beam.transform().setPosition({30, 1, 30});
        w.world.advanceFrames(3);
        if (c.wrecked) {
            EXPECT_LE(car.HP, 0) << c.tag;
        } else {
            EXPECT_EQ(car.HP, 100) << c.tag;
        }
    }
}

}  // namespace
