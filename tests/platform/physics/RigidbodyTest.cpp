/*
 * Checks how bodies move under gravity, drag, forces, explosions, constraints and kinematic moves.
 * Each test sets up bodies, advances the world by fixed steps and compares velocity and position
 * with values worked out by hand for that step length. Forces are queued and act in the next step,
 * so a test has to step before it reads their effect. Tests that loop over cases keep them apart
 * by spacing and deactivating the bodies, or by giving each case a world of its own.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::PhysicsFixture;

namespace {

constexpr float kDt = 0.02f;

}  // namespace

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallsUnderGravityStepByStepAndWritesItsTransform) {
    Rigidbody& rb = ball("ball", {0, 100, 0});
    rb.setUseGravity(true);
    Rigidbody& floating = ball("floating", {5, 100, 0});
    runSteps(10);
    // Velocity first, then position from it: y_n = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb.velocity().y, -9.81f * kDt * 10, 1e-4f);
    // For ten steps n (n + 1) / 2 is 55, so the ball has dropped 9.81 * 0.0004 * 55, about 0.216
    // m. Moving before updating the velocity would give 45 instead.
    EXPECT_NEAR(rb.transform().position().y, 100 - 9.81f * kDt * kDt * 55, 1e-3f);
    EXPECT_EQ(floating.transform().position(), (Vec3{5, 100, 0}));
    EXPECT_EQ(floating.velocity(), Vec3::zero());
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
    struct Case {
        float drag;
        int steps;
    };
    for (Case c : {Case{0, 5}, Case{1, 1}, Case{1, 10}, Case{10, 3}}) {
        SCOPED_TRACE(c.drag);
        Rigidbody& rb = ball("b" + std::to_string(stepsRun), {stepsRun * 10.0f, 0, 0});
        rb.setDrag(c.drag);
        rb.setAngularDrag(c.drag);
        rb.setVelocity({0, 0, 10});
        rb.setAngularVelocity({0, 4, 0});
        runSteps(c.steps);
        // Each step divides by 1 + drag * dt. With drag 10 and three steps that is 1.2 cubed, or
        // 1.728, leaving about 5.79 of the initial 10. Drag 0 gives k = 1, so nothing is lost.
        const float k = std::pow(1 + c.drag * kDt, static_cast<float>(c.steps));
        EXPECT_NEAR(rb.velocity().z, 10 / k, 1e-4f);
        EXPECT_NEAR(rb.angularVelocity().y, 4 / k, 1e-4f);
        // The world is shared by all cases, so the finished ball is taken out before the next one
        // starts.
        rb.gameObject().setActive(false);
    }
}

TEST_F(RigidbodyTest, DragUnderGravityReachesTerminalVelocity) {
    Rigidbody& rb = ball("ball", {0, 1000, 0});
    rb.setUseGravity(true);
    rb.setDrag(2);
    runSteps(500);
    // At rest speed v = (v - g dt) / (1 + drag dt), which solves to -g / drag = -4.905. This holds
    // only if gravity is added before the division. The other order would settle near -5.10.
    EXPECT_NEAR(rb.velocity().y, -9.81f / 2, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step from 10 N (or its kin) on 2 kg
    };
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration skips the mass, giving 0.2. Impulse skips
    // the time step, giving 10 / 2 = 5, and VelocityChange skips both.
    for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                   Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& rb = ball("b", {stepsRun * 10.0f, 0, 0});
        rb.setMass(2);
        rb.addForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb.velocity(), Vec3::zero()) << "applied only in the next step";
        const float x0 = rb.transform().position().x;
        runSteps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f);
        EXPECT_NEAR(rb.transform().position().x - x0, c.expected * kDt, 1e-5f);
        runSteps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f) << "the force is used up";
        rb.gameObject().setActive(false);
    }
}

TEST_F(RigidbodyTest, RelativeForcesAndOffCentreForcesTurnTheBody) {
    Rigidbody& rb = ball("ball", {0, 0, 0});  // a 1 kg sphere of radius 0.5: inertia 0.1
    rb.transform().setRotation(Quat::euler(0, 90, 0));
    // The quarter turn about y maps local forward onto world right, so the push ends up along +x
    // and the spin about local z becomes a spin about world x.
    rb.addRelativeForce(Vec3::forward(), ForceMode::VelocityChange);
    rb.addRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
    runSteps(1);
    EXPECT_TRUE(approximately(rb.velocity(), Vec3::right(), 1e-5f)) << rb.velocity();
    EXPECT_TRUE(approximately(rb.angularVelocity(), {2, 0, 0}, 1e-4f)) << rb.angularVelocity();

    Rigidbody& pushed = ball("pushed", {10, 0, 0});
    // The point lies 1 m from the centre, outside the ball's surface. It still serves as the lever
    // arm.
    pushed.addForceAtPosition({0, 0, 1}, {11, 0, 0}, ForceMode::Impulse);
    runSteps(1);
    EXPECT_TRUE(approximately(pushed.velocity(), {0, 0, 1}, 1e-5f));
    // r x F = (1,0,0) x (0,0,1) = (0,-1,0), over the inertia 0.1.
    EXPECT_TRUE(approximately(pushed.angularVelocity(), {0, -10, 0}, 1e-3f))
        << pushed.angularVelocity();
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyAndLiftsWithTheUpwardsModifier) {
    struct Case {
        Vec3 position;
        float radius;
        float upwards;
        Vec3 expected;
    };
    // The upwards modifier of 5 lowers the blast's origin to (0, -5, 0), which turns the push to
    // 45 degrees. The strength still uses the real distance: 100 * (1 - 5 / 10) = 50.
    const Vec3 lifted = Vec3{5, 5, 0}.normalized() * 50;
    // At distance 2 of 10 the push is 100 * 0.8 = 80, and beyond the radius it is nothing. Radius
    // 0 means no falloff at any distance, and a body exactly at the centre is pushed straight up.
    for (Case c : {Case{{5, 0, 0}, 10, 0, {50, 0, 0}}, Case{{0, 0, -2}, 10, 0, {0, 0, -80}},
                   Case{{12, 0, 0}, 10, 0, {0, 0, 0}}, Case{{5, 0, 0}, 10, 5, lifted},
                   Case{{30, 0, 0}, 0, 0, {100, 0, 0}}, Case{{0, 0, 0}, 10, 0, {0, 100, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.position << " radius " << c.radius);
        World w;
        GameObject& o = w.createObject("body");
        o.transform().setPosition(c.position);
        o.addComponent<SphereCollider>();
        auto& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.addExplosionForce(100, Vec3::zero(), c.radius, c.upwards, ForceMode::VelocityChange);
        PhysicsWorld::of(w).step(kDt);
        EXPECT_TRUE(approximately(rb.velocity(), c.expected, 1e-3f)) << rb.velocity();
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody& rb = ball("ball", {0, 10, 0});
    rb.setUseGravity(true);
    rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb.addForce({3, 0, 0}, ForceMode::VelocityChange);
    rb.addTorque({1, 1, 1}, ForceMode::VelocityChange);
    runSteps(5);
    // Compared exactly, because a frozen axis must not drift at all even with gravity pulling on
    // it.
    EXPECT_EQ(rb.transform().position().y, 10);
    EXPECT_NEAR(rb.velocity().x, 3, 1e-5f);
    EXPECT_EQ(rb.angularVelocity(), Vec3::zero());
}

TEST_F(RigidbodyTest, MassBelowTheMinimumIsRaisedNotMadeStatic) {
    Rigidbody& rb = ball("ball", {0, 10, 0});
    rb.setUseGravity(true);
    rb.setMass(0);
    EXPECT_GT(rb.mass(), 0);
    // The fall proves that the body still takes part in the simulation as a dynamic one.
    runSteps(5);
    EXPECT_LT(rb.transform().position().y, 10);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowMovesAndPushDynamicOnes) {
    GameObject& pusher = staticBox("pusher", {0, 0, 0}, {1, 1, 1});
    Rigidbody& kinematic = pusher.addComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    // Must have no effect: a velocity of 100 would show at once in the exact position checks
    // below.
    kinematic.addForce({100, 0, 0}, ForceMode::VelocityChange);
    Rigidbody& target = ball("target", {1.6f, 0, 0});
    for (int i = 1; i <= 20; ++i) {
        kinematic.movePosition({i * 0.1f, 0, 0});
        runSteps(1);
        EXPECT_NEAR(pusher.transform().position().x, i * 0.1f, 1e-6f) << "step " << i;
    }
    EXPECT_EQ(pusher.transform().position().y, 0) << "no gravity on kinematic bodies";
    // The pusher ends at x = 2 with its face at 2.5, so a target left at 1.6 would be deep inside
    // it. The bound leaves some slack below full clearance at 3.
    EXPECT_GT(target.transform().position().x, 2.2f) << "pushed out of the way";
    EXPECT_GT(target.velocity().x, 0);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    Rigidbody& rb = ball("ball", {0, 0, 0});
    rb.setVelocity({1, 0, 0});
    runSteps(1);
    rb.transform().setPosition({50, 0, 0});
    runSteps(1);
    // The one step after the jump adds 1 * 0.02 to the new position. The jump itself must not be
    // read as motion, or the velocity would be huge.
    EXPECT_NEAR(rb.transform().position().x, 50 + kDt, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-6f);
}
