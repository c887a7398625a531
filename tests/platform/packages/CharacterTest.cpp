/*
 * Runs a walking capsule and a spinning rotor through simulated time and checks the motion that
 * comes out. In the character tests the input set on the world is read by ThirdPersonUserControl,
 * which passes moves to ThirdPersonCharacter, and that drives the rigidbody. Axes, keys and
 * buttons stay as set until changed, so the tests release them by hand. The character tests count
 * physics steps of 0.02 s, while the rotor tests count frames at 60 per second and need no physics
 * scene.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/packages/RotorSpinner.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/ui/Text.h"

using namespace engine;
using enginetest::PhysicsFixture;

namespace {

// Turns step counts into seconds, 50 steps being one second. It has to agree with the step that
// runSteps takes, or the turn and air time checks would be off.
constexpr float kStep = 0.02f;

// Leaves out the height, so that settling or jumping does not count as walking.
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// A walking form standing on a wide floor whose top is at y = 0.
class CharacterTest : public PhysicsFixture {
  protected:
    // The walker starts in its resting pose, with its centre at y = 1. That is why the height
    // checks below compare with 1.
    CharacterTest() {
        staticBox("floor", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& o = object("walker", {0, 1, 0});
        o.addComponent<CapsuleCollider>();  // radius 0.5, height 2: its base is at y = 0
        body = &o.addComponent<Rigidbody>();
        character = &o.addComponent<ThirdPersonCharacter>();
        control = &o.addComponent<ThirdPersonUserControl>();
    }

    Transform& walker() { return character->transform(); }
    // Writes both axes, so no value from an earlier case stays behind in the other one.
    void setInput(float h, float v) {
        world.input().setAxis("Horizontal", h);
        world.input().setAxis("Vertical", v);
    }
    // Horizontal displacement over `steps` steps, after the start has settled.
    Vec3 settledTravel(int steps) {
        // Half a second is left out of the measurement, so getting up to speed or changing speed
        // does not shorten it. Over 50 steps the metres returned equal the speed in m/s.
        runSteps(25);
        const Vec3 from = walker().position();
        runSteps(steps);
        return flat(walker().position() - from);
    }

    // Set by the constructor and not deleted by the fixture.
    Rigidbody* body = nullptr;
    ThirdPersonCharacter* character = nullptr;
    ThirdPersonUserControl* control = nullptr;
};

TEST_F(CharacterTest, FreezesRotationAndStandsGroundedWithoutInput) {
    // The fixture does not set this constraint itself. It is checked before the first step, since
    // an upright capsule free to rotate could fall over.
    EXPECT_TRUE(hasConstraint(body->constraints(), RigidbodyConstraints::FreezeRotation));
    runSteps(30);
    EXPECT_TRUE(character->grounded());
    EXPECT_NEAR(walker().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(flat(walker().position()).magnitude(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(character->forwardAmount(), 0.0f);
}

TEST_F(CharacterTest, WalksAlongTheInputAtWalkSpeed) {
    struct Case {
        float h, v;
        Vec3 direction;
    };
    const std::vector<Case> cases = {
        {0, 1, {0, 0, 1}},
        {1, 0, {1, 0, 0}},
        {-1, 0, {-1, 0, 0}},
        {0, -1, {0, 0, -1}},
        {1, 1, Vec3{1, 0, 1}.normalized()},  // a diagonal is cut to full speed, not more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("input " + std::to_string(c.h) + "," + std::to_string(c.v));
        // Position and velocity start afresh, but the facing stays as the last case left it: the
        // path must follow the input, not the way the walker happens to look.
        walker().setPosition({0, 1, 0});
        body->setVelocity(Vec3::zero());
        setInput(c.h, c.v);
        const Vec3 travel = settledTravel(50);  // one second
        // For the diagonal the input (1, 1) has length 1.41 and is cut to 1. At 3 m/s that is
        // about 2.1 m along each axis, not 3.
        EXPECT_NEAR(travel.magnitude(), character->walkSpeed, 0.1f);
        // A dot product over 0.999 allows a deviation of about 2.5 degrees.
        EXPECT_GT(dot(travel.normalized(), c.direction), 0.999f);
        EXPECT_TRUE(character->grounded());
        EXPECT_NEAR(walker().position().y, 1.0f, 0.05f);
    }
}

TEST_F(CharacterTest, RunningMultipliesTheWalkSpeed) {
    struct Case {
        float walkSpeed, multiplier;
        bool run;
        float expected;
    };
    // Three different pairs lead to 6, so both factors have to count. With run off the multiplier
    // has no effect: 1 with a multiplier of 5 stays 1.
    const std::vector<Case> cases = {
        {3, 2, false, 3}, {3, 2, true, 6}, {2, 3, true, 6}, {4, 1.5f, true, 6}, {1, 5, false, 1},
    };
    // The input stays on through the loop, so the new tuning must take effect in the middle of a
    // walk.
    setInput(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.walkSpeed) + " x" + std::to_string(c.multiplier) +
                     (c.run ? " running" : " walking"));
        character->walkSpeed = c.walkSpeed;
        character->runSpeedMultiplier = c.multiplier;
        character->run = c.run;
        EXPECT_NEAR(settledTravel(50).magnitude(), c.expected, 0.1f);
        // The distance gives the average over the second and the velocity the value at its end, so
        // a speed that is still changing would show up here.
        EXPECT_NEAR(flat(body->velocity()).magnitude(), c.expected, 0.05f);
    }
}

TEST_F(CharacterTest, TurnsTowardsTheMovementDirectionAtTurnSpeed) {
    struct Case {
        float h, v;
        Vec3 facing;
        float turnAmount;  // on the first step, as a fraction of a half turn
    };
    // The turn amount is the signed angle to the input divided by 180, positive to the right: 90
    // degrees give 0.5 and 45 degrees give 0.25.
    const std::vector<Case> cases = {
        {1, 0, {1, 0, 0}, 0.5f},
        {-1, 0, {-1, 0, 0}, -0.5f},
        {1, 1, Vec3{1, 0, 1}.normalized(), 0.25f},
        {0, -1, {0, 0, -1}, 1},  // straight behind: either way round, the full half turn
        {0, 1, {0, 0, 1}, 0},
    };
    // Slow enough to see a single step, which turns by 90 * 0.02 = 1.8 degrees.
    character->turnSpeed = 90;
    runSteps(5);
    for (const Case& c : cases) {
        SCOPED_TRACE("input " + std::to_string(c.h) + "," + std::to_string(c.v));
        // Both the transform and the body are turned back, so that each case starts facing +z.
        walker().setRotation(Quat::identity());
        body->moveRotation(Quat::identity());
        setInput(c.h, c.v);
        runSteps(1);
        const bool behind = c.turnAmount == 1;
        EXPECT_NEAR(behind ? std::abs(character->turnAmount()) : character->turnAmount(),
                    c.turnAmount, 0.02f);
        if (c.turnAmount != 0) {
            // One step turns at most turnSpeed * step degrees.
            EXPECT_NEAR(Quat::angle(Quat::identity(), walker().rotation()), 90 * kStep, 0.05f);
        }
        runSteps(150);  // three seconds: enough for a half turn at 90 degrees/s
        EXPECT_GT(dot(walker().forward(), c.facing), 0.999f);
        EXPECT_NEAR(character->turnAmount(), 0.0f, 1e-3f);
        // Once the walker faces its way, the whole input counts as forward and nothing is left to
        // turn.
        EXPECT_NEAR(character->forwardAmount(), 1.0f, 1e-3f);
        EXPECT_NEAR(walker().up().y, 1.0f, 1e-4f);  // it never tips over
    }
}

TEST_F(CharacterTest, JumpsOnlyWhenGroundedAndLandsAgain) {
    runSteps(10);
    ASSERT_TRUE(character->grounded());
    world.input().setButton("Jump", true);
    // The button is down for one step, so the jump comes from a single short press.
    runSteps(1);
    world.input().setButton("Jump", false);
    EXPECT_FALSE(character->grounded());
    // The margin leaves room for the speed that gravity takes off within that step.
    EXPECT_GT(body->velocity().y, character->jumpPower - 0.5f);

    // Pressing again in the air gives nothing more: the rise follows gravity alone.
    float peak = walker().position().y;
    runSteps(10);
    world.input().setButton("Jump", true);
    runSteps(1);
    world.input().setButton("Jump", false);
    // The ten steps and the one with the second press above. The limit of 200 in the loop ends the
    // test if the walker does not come down.
    int airborneSteps = 11;
    while (!character->grounded() && airborneSteps < 200) {
        peak = std::max(peak, walker().position().y);
        runSteps(1);
        ++airborneSteps;
    }
    const float g = -physics.gravity().y;
    // From v * v / (2g): with a jump power of 6 and a g of 9.81 the rise is 36 / 19.62, or 1.83 m,
    // and the flight takes 12 / 9.81, or 1.22 s. A second jump in the air would exceed both.
    const float expectedRise = character->jumpPower * character->jumpPower / (2 * g);
    EXPECT_NEAR(peak - 1.0f, expectedRise, 0.2f);
    // Up and down again takes 2 v / g.
    EXPECT_NEAR(airborneSteps * kStep, 2 * character->jumpPower / g, 0.15f);
    runSteps(20);
    EXPECT_TRUE(character->grounded());
    EXPECT_NEAR(walker().position().y, 1.0f, 0.05f);
}

TEST_F(CharacterTest, DoesNotJumpWhileFallingAndSpaceKeyJumpsToo) {
    // Five metres over its standing height, so it is still falling after the five steps below.
    walker().setPosition({0, 6, 0});
    world.input().setKey(KeyCode::Space, true);
    runSteps(5);
    EXPECT_FALSE(character->grounded());
    EXPECT_LT(body->velocity().y, 0.0f);  // held jump while falling changes nothing
    // Released during the fall, so that the jump after landing comes from a new press.
    world.input().setKey(KeyCode::Space, false);
    while (!character->grounded() && stepsRun < 300) runSteps(1);
    ASSERT_TRUE(character->grounded());
    runSteps(10);
    world.input().setKey(KeyCode::Space, true);
    runSteps(1);
    world.input().setKey(KeyCode::Space, false);
    EXPECT_GT(body->velocity().y, character->jumpPower - 0.5f);
}

TEST_F(CharacterTest, DisabledInputLeavesTheCharacterStill) {
    setInput(0, 1);
    runSteps(30);
    // Makes sure that it really walks, since otherwise the standstill below would prove nothing.
    ASSERT_GT(body->velocity().z, 2.5f);
    control->setEnabled(false);
    runSteps(1);
    // Taken one step after the switch, which gives the character that step to stop. The axis is
    // still at 1, so it stands because the control no longer passes the input on.
    const Vec3 stopped = walker().position();
    runSteps(50);
    EXPECT_NEAR(flat(body->velocity()).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(Vec3::distance(flat(walker().position()), flat(stopped)), 0.0f, 0.02f);

    control->setEnabled(true);  // switched back on, the same input walks again
    EXPECT_NEAR(settledTravel(50).z, character->walkSpeed, 0.1f);
}

TEST_F(CharacterTest, DisabledControllerIgnoresMoves) {
    runSteps(10);
    character->setEnabled(false);
    setInput(0, 1);
    // Walking and jumping are both requested while the control stays enabled, so it is the
    // character that must refuse them. The position shows the first and the height the second.
    world.input().setButton("Jump", true);
    runSteps(30);
    EXPECT_NEAR(flat(walker().position()).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(walker().position().y, 1.0f, 0.05f);

    character->move({1, 0, 0}, false, true);  // a direct call is ignored as well
    runSteps(5);
    EXPECT_NEAR(flat(walker().position()).magnitude(), 0.0f, 1e-3f);

    // Released before the character is enabled again, so the walk is measured on the ground. The
    // vertical axis is still at 1 and starts it.
    world.input().setButton("Jump", false);
    character->setEnabled(true);
    EXPECT_NEAR(settledTravel(50).z, character->walkSpeed, 0.1f);
}

TEST_F(CharacterTest, MovesRelativeToTheCamera) {
    struct Case {
        Vec3 cameraEuler;
        float h, v;
        Vec3 direction;
    };
    // The camera's forward is laid onto the ground and brought back to full length. At a pitch of
    // 60 degrees its level part is just 0.5, which would otherwise halve the speed checked below.
    const std::vector<Case> cases = {
        {{0, 90, 0}, 0, 1, {1, 0, 0}},   // camera looking along +x: forward is +x
        {{0, 90, 0}, 1, 0, {0, 0, -1}},  // ...and right is -z
        {{0, 180, 0}, 0, 1, {0, 0, -1}},
        {{30, -90, 0}, 0, 1, {-1, 0, 0}},  // looking down: the walk stays on the ground
        {{60, 45, 0}, 0, 1, Vec3{1, 0, 1}.normalized()},
    };
    GameObject& camera = object("camera", {0, 3, -5});
    control->cameraTransform = &camera;
    for (const Case& c : cases) {
        SCOPED_TRACE("camera yaw " + std::to_string(c.cameraEuler.y) + " pitch " +
                     std::to_string(c.cameraEuler.x));
        camera.transform().setEulerAngles(c.cameraEuler);
        walker().setPosition({0, 1, 0});
        setInput(c.h, c.v);
        const Vec3 travel = settledTravel(50);
        EXPECT_NEAR(travel.magnitude(), character->walkSpeed, 0.1f);
        EXPECT_GT(dot(travel.normalized(), c.direction), 0.999f);
    }

    // A camera that goes away falls back to the world axes.
    world.destroy(camera);
    // The control still refers to the destroyed camera. Its last yaw was 45 degrees, so holding on
    // to that direction would give a dot product of about 0.71 and fail.
    setInput(0, 1);
    EXPECT_GT(dot(settledTravel(50).normalized(), Vec3::forward()), 0.999f);
}

TEST_F(CharacterTest, ReflectsItsTuningAndReadOnlyState) {
    const TypeInfo& info = character->typeInfo();
    for (const char* name : {"walkSpeed", "runSpeedMultiplier", "run", "turnSpeed", "jumpPower",
                             "groundCheckDistance"}) {
        SCOPED_TRACE(name);
        const FieldInfo* f = info.findField(name);
        ASSERT_NE(f, nullptr);
        // A field that can be tuned carries a setter. The state fields in the next loop must have
        // none, which is what makes them read-only.
        EXPECT_TRUE(static_cast<bool>(f->set));
    }
    for (const char* name : {"grounded", "forwardAmount", "turnAmount"}) {
        SCOPED_TRACE(name);
        const FieldInfo* f = info.findField(name);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(static_cast<bool>(f->set));
    }
    EXPECT_NE(info.findOp("move"), nullptr);
    EXPECT_NE(control->typeInfo().findField("cameraTransform"), nullptr);
    // These are the untouched defaults, as neither the fixture nor this test tunes the character.
    EXPECT_FLOAT_EQ(character->walkSpeed, 3.0f);
    EXPECT_FLOAT_EQ(character->runSpeedMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(character->jumpPower, 6.0f);
    EXPECT_FLOAT_EQ(character->groundCheckDistance, 0.3f);
}

// ---- Rotor ------------------------------------------------------------------------------

class RotorSpinnerTest : public ::testing::Test {
  protected:
    // Must stay ahead of rotor: members are initialised in the order of declaration, and the rotor
    // is created in this world.
    World world;
    RotorSpinner& rotor = world.createObject("rotor").addComponent<RotorSpinner>();
};

TEST_F(RotorSpinnerTest, TurnsAboutItsAxisBySpeedTimesTime) {
    struct Case {
        float speed;
        Vec3 axis;
        int frames;
    };
    // The turns come to 90, 90, -60, 45, 150 and 0 degrees. They stay below a half turn, so the
    // angle between two rotations is unambiguous.
    const std::vector<Case> cases = {
        {90, Vec3::up(), 60},  // a quarter turn in one second
        {360, Vec3::up(), 15},      {-120, Vec3::up(), 30}, {45, Vec3::right(), 60},
        {200, Vec3::forward(), 45}, {0, Vec3::up(), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " deg/s for " + std::to_string(c.frames));
        // The spin adds to the present rotation, so each case has to start from none.
        rotor.transform().setRotation(Quat::identity());
        rotor.speed = c.speed;
        rotor.axis = c.axis;
        world.advanceFrames(c.frames);
        const Quat expected = Quat::angleAxis(c.speed * c.frames / 60.0f, c.axis);
        EXPECT_LT(Quat::angle(expected, rotor.transform().rotation()), 0.05f);
        // The axis itself does not move.
        EXPECT_TRUE(approximately(rotor.transform().rotation() * c.axis, c.axis, 1e-4f));
    }
}

TEST_F(RotorSpinnerTest, AxisIsLocalToAParentsTilt) {
    GameObject& body = world.createObject("body");
    body.transform().setRotation(Quat::angleAxis(90, Vec3::forward()));
    RotorSpinner& tilted =
        world.createObject("tiltedRotor", &body.transform()).addComponent<RotorSpinner>();
    tilted.setSpeed(90);
    world.advanceFrames(60);
    // Seen from the parent it is a plain quarter turn about up, whatever the parent's tilt. A spin
    // about the world's up would fail here.
    EXPECT_LT(Quat::angle(tilted.transform().localRotation(), Quat::angleAxis(90, Vec3::up())),
              0.05f);
    // In the world it turned about the parent's tilted up, which is world -x.
    EXPECT_TRUE(approximately(tilted.transform().up(), Vec3::left(), 1e-4f));
}

TEST_F(RotorSpinnerTest, TimeScaleZeroFreezesAndScaleHalfSlows) {
    rotor.setSpeed(180);
    // Frames still pass at scale 0, but the scaled time does not advance, so the rotation must
    // stay where it is.
    world.time().setTimeScale(0);
    world.advanceFrames(60);
    EXPECT_LT(Quat::angle(Quat::identity(), rotor.transform().rotation()), 1e-3f);
    world.time().setTimeScale(0.5f);
    world.advanceFrames(60);
    // 180 degrees/s for one second at half scale make 90. The frozen second before it is not made
    // up for.
    EXPECT_LT(Quat::angle(Quat::angleAxis(90, Vec3::up()), rotor.transform().rotation()), 0.05f);
}

TEST_F(RotorSpinnerTest, InfoTextShowsTheRoundedSpeed) {
    Text& text = world.createObject("info").addComponent<Text>();
    rotor.infoText = &text;
    struct Case {
        float speed;
        std::string shown;
    };
    // Rounds to the nearest whole number on both sides of zero. Cutting off the fraction would
    // show 12 for 12.6 and -3 for -3.6.
    const std::vector<Case> cases = {
        {0, "Rotor: 0"},       {12.4f, "Rotor: 12"}, {12.6f, "Rotor: 13"},
        {1500, "Rotor: 1500"}, {-3.4f, "Rotor: -3"}, {-3.6f, "Rotor: -4"},
    };
    for (const Case& c : cases) {
        rotor.setSpeed(c.speed);
        EXPECT_EQ(text.text, c.shown);  // at once, before the next frame
    }
    // Writing the field goes past setSpeed, so the text has to be brought up to date by the
    // rotor's own update.
    rotor.speed = 250;  // changed directly: shown after the next frame
    world.step();
    EXPECT_EQ(text.text, "Rotor: 250");

    // Without a text (or once it is gone) it just spins.
    world.destroy(text.gameObject());
    // Both ways of writing the text are tried with it gone: the update of a frame here, then
    // setSpeed below.
    world.step();
    rotor.setSpeed(30);
    EXPECT_NO_THROW(world.advanceFrames(3));
}

TEST_F(RotorSpinnerTest, ReflectsSpeedAxisAndInfoText) {
    const TypeInfo& info = rotor.typeInfo();
    const FieldInfo* speed = info.findField("speed");
    ASSERT_NE(speed, nullptr);
    // The setter works on the component base type and reports whether it took the value. The check
    // after it reads the field itself, to show that the value arrived.
    ASSERT_TRUE(speed->set(static_cast<Component*>(&rotor), Value(75.0f)));
    EXPECT_FLOAT_EQ(rotor.speed, 75.0f);
    const FieldInfo* axis = info.findField("axis");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->kind, ValueKind::Vec3);
    EXPECT_EQ(rotor.axis, Vec3::up());
    const FieldInfo* infoText = info.findField("infoText");
    ASSERT_NE(infoText, nullptr);
    // A reference to another component is listed under one common kind, and typeName tells which
    // component type it accepts.
    EXPECT_EQ(infoText->kind, ValueKind::Component);
    EXPECT_EQ(infoText->typeName, "Text");
    EXPECT_NE(info.findOp("setSpeed"), nullptr);
}
