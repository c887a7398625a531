// The helicopter: engine, lift and hover, stick and body tilt, the height ceiling, missile
// cooldown, blades and engine sound; and the reflection of every machine form component.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/forms/HeliController.h"
#include "game/forms/HeliPropeller.h"
#include "game/forms/HeliSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::HeliController;

constexpr float kStep = engine::Time::kFixedDeltaTime;
// Lower than the 1300 a new controller starts with, so the first step with the engine running cuts
// the force down to this. The decay sums below rely on that.
constexpr float kMaxEngine = 1200;
constexpr float kMass = 60;

// Flat ground and a helicopter put together as the game's content does it: a rigid body
// with a hull, a visual body child and the controller. Missiles are counted.
struct HeliRig {
    // Must stay ahead of the physics reference, which is bound from it during initialization.
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    GameObject* heli = nullptr;
    HeliController* ctl = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::Transform* body = nullptr;
    int missiles = 0;

    // The helicopter stays inactive until its collider, rigid body, children and settings are in
    // place, because the controller looks up its parts when it comes alive. The hull is 1.8 high,
    // so a start height of 0.9 puts it exactly on the ground, whose top is at 0.
    explicit HeliRig(Vec3 at = {0, 20, 0}, bool gravity = true) {
        game::registerGameTypes();
        GameObject& ground = world.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
        // The callback keeps a pointer to this rig, so the rig has to stay where it was built.
        world.templates().add("Missile", [this](GameObject&) { ++missiles; });

        heli = &world.createObject("Helicopter");
        heli->setActive(false);
        heli->transform().setPosition(at);
        heli->addComponent<engine::BoxCollider>().setSize({2.4f, 1.8f, 5});
        rb = &heli->addComponent<engine::Rigidbody>();
        rb->setMass(kMass);
        rb->setDrag(1);
        rb->setAngularDrag(2);
        rb->setUseGravity(gravity);
        body = &world.createObject("Model", &heli->transform()).transform();
        // Found by its name through the transform, so it has to exist before activation.
        world.createObject("HeliPivot", &heli->transform());
        ctl = &heli->addComponent<HeliController>();
        ctl->copterBody = body;
        ctl->missile = {"Missile"};
        ctl->MaxEngineForce = kMaxEngine;
        heli->setActive(true);
    }

    engine::Input& input() { return world.input(); }
    float height() const { return heli->transform().position().y; }
    // One frame with the button down makes one press. The release is seen with the next advance,
    // so time should pass before a second press is wanted.
    void press(const char* button) {
        input().setButton(button, true);
        world.advanceFrames(1);
        input().setButton(button, false);
    }
};

// No time has passed, so these are the values set on activation, before a step could clamp or
// decay the engine.
TEST(HeliController, CreationSetsTheEngineAndDerivedAngles) {
    HeliRig r;
    EXPECT_FLOAT_EQ(r.ctl->CurEngineForce, 1300);
    EXPECT_FLOAT_EQ(r.ctl->_minAngle, 360 - r.ctl->MaxAngle);
    EXPECT_FLOAT_EQ(r.ctl->_curAcceleration, r.ctl->Acceleration);
    EXPECT_EQ(r.ctl->_heliPivot.get(), &r.heli->transform().find("HeliPivot")->gameObject());
    EXPECT_EQ(r.ctl->_rigidbody.get(), r.rb);
}

// Angles above 270 become negative by subtracting 360, so 271 gives −89 while 270 itself stays. A
// negative input comes back positive. The tests below use it to read body angles, which may come
// as 350 instead of −10.
TEST(HeliController, ClampAngleAndEngineValue) {
    HeliRig r;
    for (auto [in, out] : std::vector<std::pair<float, float>>{
             {350, -10}, {10, 10}, {270, 270}, {271, -89}, {-10, 10}}) {
        EXPECT_FLOAT_EQ(r.ctl->ClampAngle(in), out) << in;
    }
    r.ctl->CurEngineForce = 600;
    EXPECT_FLOAT_EQ(r.ctl->GetEngineForceValue(), 0.5f);
    // No ceiling: a value of 0, not a division by zero.
    r.ctl->MaxEngineForce = 0;
    EXPECT_EQ(r.ctl->GetEngineForceValue(), 0.0f);
}

// A shot stores its time plus the rate, and the next one must wait the rate again beyond that:
// with a rate of 2, four seconds from shot to shot. The stored time starts at 0, so the very first
// shot needs only two.
TEST(HeliController, MissileNeedsTwiceTheRateAfterTheLastShot) {
    HeliRig r({0, 0.9f, 0});
    ASSERT_FLOAT_EQ(r.ctl->missileRate, 2);
    r.world.advanceSeconds(1.5);
    r.press("FireMissile");  // before 0 + 2 s: refused
    EXPECT_EQ(r.missiles, 0);
    r.world.advanceSeconds(1);
    r.press("FireMissile");
    ASSERT_EQ(r.missiles, 1);
    const float shot = r.world.time().time();
    EXPECT_NEAR(r.ctl->nextFireTime, shot + 2, 1e-4);

    // press() adds a frame of its own, which is taken off here so that the shot is tried at
    // exactly T + 3 s. That is past nextFireTime and still refused.
    r.world.advanceSeconds(3 - 1.0 / 60);
    r.press("FireMissile");  // T + 3 s
    EXPECT_EQ(r.missiles, 1);
    r.world.advanceSeconds(1.1 - 1.0 / 60);
    r.press("FireMissile");  // T + 4.1 s
    EXPECT_EQ(r.missiles, 2);
    // Holding the button is not pressing it again.
    r.input().setButton("FireMissile", true);
    // Ten seconds outlast the four-second wait, so a held button would have fired again if holding
    // counted.
    r.world.advanceSeconds(10);
    EXPECT_EQ(r.missiles, 2);
}

TEST(HeliController, UpDownClimbsOnlyAtExactlyOne) {
    struct Case {
        float upDown;
        // The rise must lie strictly between the two. The values of 100 and −100 merely leave that
        // side open.
        float minRise, maxRise;
    };
    for (const Case c : {Case{1, 1.0f, 100}, Case{0.5f, -0.2f, 0.2f}, Case{0, -0.2f, 0.2f},
                         Case{-0.5f, -0.2f, 0.2f}, Case{-1, -100, -3}}) {
        // A new helicopter per case, so that speed and engine force from one stick position do not
        // leak into the next.
        HeliRig r;
        r.input().setAxis("Up/Down", c.upDown);
        const float start = r.height();
        r.world.advanceSeconds(1);
        const float rise = r.height() - start;
        EXPECT_GT(rise, c.minRise) << c.upDown;
        EXPECT_LT(rise, c.maxRise) << c.upDown;
        EXPECT_TRUE(r.ctl->_takeOff) << c.upDown;
    }
}

// Half stick hovers just like zero in the test above, but the engine tells them apart: zero pulls
// it to 1080, half leaves it near 1200.
TEST(HeliController, OnlyAZeroUpDownSettlesTheEngineAtNinetyPercent) {
    for (const float upDown : {0.0f, 0.5f}) {
        HeliRig r;
        r.input().setAxis("Up/Down", upDown);
        r.world.advanceSeconds(1);
        if (upDown == 0) {
            EXPECT_NEAR(r.ctl->CurEngineForce, 0.9f * kMaxEngine, 25);
        } else {
            // Clamped to the ceiling at the first step, then the idle decay only.
            EXPECT_NEAR(r.ctl->CurEngineForce, kMaxEngine - 49 * 0.6f * kStep, 1e-2);
        }
    }
}

TEST(HeliController, HeightAboveTheCeilingLosesOnePercentOfTheExcessPerStep) {
    // Gravity and controls are off so that the pull back to the ceiling is what moves the
    // helicopter. The excess of 10 shrinks to about 9.51 in five steps, so the height ends near
    // 69.51.
    HeliRig r({0, 70, 0}, false);
    r.ctl->MaxHeight = 60;
    r.ctl->EnableControls = false;
    r.world.advanceSeconds(5 * kStep);
    EXPECT_NEAR(r.height(), 60 + 10 * std::pow(0.99f, 5.0f), 1e-3);
}

TEST(HeliController, StickForwardPushesAndPitchesButPulledBackDoesNothing) {
    struct Case {
        float stick;
        bool moves;
        const char* pitch;  // "down", "kept", "levelled"
    };
    for (const Case c :
         {Case{1, true, "down"}, Case{-1, false, "kept"}, Case{0, false, "levelled"}}) {
        HeliRig r;
        // Starting with a tilt of 10 separates the last two cases; from a level body, kept and
        // levelled would look the same.
        r.body->setLocalEulerAngles({10, 0, 0});
        r.input().setAxis("Vertical", c.stick);
        r.world.advanceSeconds(1);
        const Vec3 v = r.rb->velocity();
        if (c.moves) {
            EXPECT_GT(v.z, 1) << c.stick;
        } else {
            EXPECT_NEAR(v.z, 0, 0.05) << c.stick;
        }
        // A positive pitch is nose down. ClampAngle keeps a slight nose-up angle from reading as
        // nearly 360.
        const float pitch = r.ctl->ClampAngle(r.body->localEulerAngles().x);
        const std::string want = c.pitch;
        if (want == "down") {
            EXPECT_GT(pitch, 10.5f);
        } else if (want == "kept") {
            EXPECT_NEAR(pitch, 10, 1e-2);
        } else {
            EXPECT_LT(pitch, 9);
        }
    }
}

// Steering right turns the yaw positive and the roll negative. Three seconds are enough for the
// roll to reach the limit, and checking both sides of it also catches an overshoot.
TEST(HeliController, StickSidewaysYawsAndBanksTheBodyWithinTheLimit) {
    HeliRig r;
    r.input().setAxis("Horizontal", 1);
    r.world.advanceSeconds(3);
    EXPECT_GT(r.rb->angularVelocity().y, 0.3f);
    // The limit reads correctly as −MaxAngle as long as MaxAngle is below 90, because ClampAngle
    // wraps only angles above 270.
    const float roll = r.ctl->ClampAngle(r.body->localEulerAngles().z);
    EXPECT_LT(roll, -r.ctl->MaxAngle + 1);
    EXPECT_GT(roll, -r.ctl->MaxAngle - 1);

    r.input().setAxis("Horizontal", 0);
    r.world.advanceSeconds(4);
    EXPECT_NEAR(r.rb->angularVelocity().y, 0, 0.05);
    EXPECT_NEAR(r.ctl->ClampAngle(r.body->localEulerAngles().z), 0, 1);
}

TEST(HeliController, DisabledControlsWindTheEngineDownUntilItLosesLift) {
    HeliRig r;
    r.ctl->EnableControls = false;
    r.input().setAxis("Up/Down", 1);  // ignored
    r.world.advanceSeconds(1);
    // (0.6 + 360) × 0.02 = 7.212 per step. After the clamping first step, 49 of them leave about
    // 846.6, still enough for _takeOff to be set.
    const float perStep = (0.6f + 0.3f * kMaxEngine) * kStep;
    EXPECT_NEAR(r.ctl->CurEngineForce, kMaxEngine - 49 * perStep, 0.05);
    EXPECT_TRUE(r.ctl->_takeOff);
    // By 2.5 s the force has dropped to about 306, below the 360 checked here; it passes that mark
    // roughly 2.35 s in.
    r.world.advanceSeconds(1.5);
    EXPECT_FALSE(r.ctl->_takeOff);
    EXPECT_LT(r.ctl->CurEngineForce, 0.3f * kMaxEngine);
    EXPECT_LT(r.height(), 10);  // nothing held it up
}

// The helicopter stands on the ground with a tilted body. Touching down levels pitch and roll but
// keeps the heading of 30.
TEST(HeliController, GroundProbeSeesTheGroundNotTheHelicoptersOwnHull) {
    HeliRig r({0, 0.9f, 0});
    r.body->setLocalEulerAngles({10, 30, 5});
    r.world.advanceSeconds(0.1);
    EXPECT_TRUE(r.ctl->touchDown);
    const Vec3 e = r.body->localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 30, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    // The second helicopter, 20 up, gives the test its point: a probe that hit its own hull would
    // report ground here too.
    HeliRig high;
    high.world.advanceSeconds(0.1);
    EXPECT_FALSE(high.ctl->touchDown);
}

TEST(HeliController, MouseAxesSplitIntoInputsAndJumpsAreIgnored) {
    HeliRig r;
    r.ctl->MouseControl = true;
    struct Case {
        float mouseX;
        float right, left;
    };
    // The cases run in order on one rig and build on each other. A new value replaces its own side
    // and leaves the other, so right stays 0.5 while left becomes 0.7. The jumps 2 and −3 change
    // neither, and 0 clears both.
    for (const Case c : {Case{0.5f, 0.5f, 0}, Case{-0.7f, 0.5f, 0.7f}, Case{2, 0.5f, 0.7f},
                         Case{-3, 0.5f, 0.7f}, Case{0, 0, 0}}) {
        r.input().setAxis("Mouse X", c.mouseX);
        r.world.advanceFrames(1);
        EXPECT_FLOAT_EQ(r.ctl->_input[0], c.right) << c.mouseX;
        EXPECT_FLOAT_EQ(r.ctl->_input[1], c.left) << c.mouseX;
    }
}

TEST(HeliPropeller, BladesTurnAtHalfTheirRateWhateverTheEngineDoes) {
    HeliRig r;
    r.ctl->EnableControls = false;
    struct Case {
        game::HeliPropeller::Type type;
        Vec3 axis;
    };
    std::vector<std::pair<engine::Transform*, Vec3>> blades;
    for (const Case c : {Case{game::HeliPropeller::Type::MainRotor, Vec3::up()},
                         Case{game::HeliPropeller::Type::TailRotor, Vec3::right()}}) {
        GameObject& hub = r.world.createObject("Rotor", r.body);
        // Type and blades are set before activation. The hub sits under the body, so finding the
        // helicopter means searching up through more than one parent.
        hub.setActive(false);
        GameObject& blade = r.world.createObject("Blades", &hub.transform());
        auto& spin = hub.addComponent<game::HeliPropeller>();
        spin.RotorType = c.type;
        spin.HeliBlades = &blade;
        hub.setActive(true);
        EXPECT_EQ(spin._heli.get(), r.heli);
        blades.emplace_back(&blade.transform(), c.axis);
    }
    // That is 300 degrees a second, 150 in all. The controls are off, so the engine winds down
    // meanwhile and the angle must still come out exact.
    r.world.advanceSeconds(0.5);  // 25 steps of 6 degrees
    for (auto [blade, axis] : blades) {
        EXPECT_EQ(blade->localRotation(), engine::Quat::angleAxis(150, axis));
    }
}

TEST(HeliSounds, VolumeAndPitchFollowTheEngine) {
    HeliRig r;
    GameObject& sound = r.world.createObject("EngineSound", &r.heli->transform());
    sound.setActive(false);
    auto& source = sound.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& sounds = sound.addComponent<game::HeliSounds>();
    sound.setActive(true);
    // At half force the volume is 0.5 and the pitch 0.6; at full force they are 1 and 1.1.
    for (const float force : {600.0f, 1200.0f}) {
        r.ctl->CurEngineForce = force;
        r.world.advanceFrames(1);
        // Read after the frame, because a physics step within it may already have changed the
        // force set above.
        const float value = r.ctl->GetEngineForceValue();
        EXPECT_FLOAT_EQ(sounds._heliEngineForceValue, value);
        EXPECT_FLOAT_EQ(source.volume(), value);
        EXPECT_FLOAT_EQ(source.pitch(), value + 0.1f);
    }
}

}  // namespace
