// The tracked-vehicle drive: throttle along the hull, turning on the spot, a top speed.
#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"
#include "platform/core/World.h"
#include "platform/packages/TankDrive.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A tank on flat ground in a world of its own, driven through the input axes. Each rig starts from
// rest at the origin, so distances can be read straight from its position.
struct DriveRig {
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    GameObject* tank = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::TankDrive* drive = nullptr;

    DriveRig() {
        engine::registerPlatformTypes();
        GameObject& ground = world.createObject("Ground");
        // The ground box is 1 thick, so with its centre at -0.5 its top lies at height 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
        tank = &world.createObject("Tank");
        // The tank is assembled while inactive, so its collider, body and drive are all in place
        // when it is activated.
        tank->setActive(false);
        tank->transform().setPosition({0, 0.01f, 0});
        auto& hull = tank->addComponent<engine::BoxCollider>();
        hull.setSize({3, 1.6f, 5});
        // Half of the 1.6 height: the bottom of the hull lies at the object's origin, which starts
        // 0.01 above the ground.
        hull.setCenter({0, 0.8f, 0});
        rb = &tank->addComponent<engine::Rigidbody>();
        rb->setMass(1500);
        rb->setDrag(1);
        // Pitch and roll are locked, which leaves the turn about Y free for steering.
        rb->setConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                           engine::RigidbodyConstraints::FreezeRotationZ);
        drive = &tank->addComponent<engine::TankDrive>();
        tank->setActive(true);
    }
    Vec3 position() const { return tank->transform().position(); }
};

TEST(TankDrive, ThrottleDrivesAlongTheHullUpToTheTopSpeedAndReleasingBrakes) {
    for (const float throttle : {1.0f, -1.0f}) {
        DriveRig r;
        r.drive->maxSpeed = 4;
        r.world.input().setAxis("Vertical", throttle);
        r.world.advanceSeconds(4);
        // Multiplying by the throttle makes the distance positive in reverse too, so one check
        // serves both directions.
        EXPECT_GT(r.position().z * throttle, 4) << throttle;
        EXPECT_NEAR(r.position().x, 0, 0.05) << throttle;
        const Vec3 v = r.rb->velocity();
        // Only the horizontal part counts towards the top speed.
        EXPECT_LE(Vec3(v.x, 0, v.z).magnitude(), 4 + 1e-3) << throttle;
        // Let go: the tracks brake it to a stop.
        r.world.input().setAxis("Vertical", 0);
        r.world.advanceSeconds(1);
        EXPECT_LT(r.rb->velocity().magnitude(), 0.05f) << throttle;
    }
}

TEST(TankDrive, SteeringTurnsOnTheSpotAndDisabledControlsHoldStill) {
    DriveRig r;
    r.world.input().setAxis("Horizontal", 1);
    r.world.advanceSeconds(1);
    const float yaw = r.tank->transform().eulerAngles().y;
    EXPECT_GT(yaw, 30);
    // A wide range, since the test asks for a moderate turn in one second and not for an exact
    // rate.
    EXPECT_LT(yaw, 70);
    EXPECT_LT(Vec3(r.position().x, 0, r.position().z).magnitude(), 0.1f);

    r.drive->controlsEnabled = false;
    // Horizontal is still held at 1, so both axes ask for movement that the disabled drive must
    // ignore.
    r.world.input().setAxis("Vertical", 1);
    r.world.advanceSeconds(1);
    EXPECT_LT(Vec3(r.position().x, 0, r.position().z).magnitude(), 0.1f);
}

}  // namespace
