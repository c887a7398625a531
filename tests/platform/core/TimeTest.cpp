/*
 * Checks the game clock and the delayed calls that run on it. The first tests compare scaled time,
 * real time and the number of 0.02 s physics steps after whole frames of 1/60 s. The InvokeTest
 * cases schedule a Recorder's Ping by name and count its calls. Time moves only when a test
 * advances it, so every due moment can be worked out in frames.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"

using namespace engine;
using enginetest::addRecorder;
using enginetest::entries;
using enginetest::journal;
using enginetest::Recorder;

namespace {

class Stepper : public Component {
    MM_COMPONENT(Stepper, Component)

  public:
    int fixedSteps = 0;
    float fixedDelta = 0;
    void fixedUpdate() override {
        ++fixedSteps;
        // Read inside a physics step, deltaTime is the step's length of 0.02 and not the frame's.
        fixedDelta = world().time().deltaTime();
    }
};

}  // namespace

TEST(TimeTest, ScaledUnscaledAndPhysicsTime) {
    struct Case {
        float scale;
        int frames;
        float time;
        float unscaled;
        int fixedSteps;
    };
    // Time is frames / 60 * scale and the steps are time / 0.02. The last case has 120 frames at
    // 0.5: 2 s unscaled, 1 s scaled, 50 steps.
    for (const Case& c : {Case{1, 60, 1, 1, 50}, Case{0, 60, 0, 1, 0}, Case{2, 30, 1, 0.5f, 50},
                          Case{0.5f, 120, 1, 2, 50}}) {
        SCOPED_TRACE(c.scale);
        World world;
        Stepper& s = world.createObject("s").addComponent<Stepper>();
        int physicsSteps = 0;
        // Counts the world's own steps, whether or not a component takes part in them.
        world.hooks().physicsStep.push_back([&] { ++physicsSteps; });
        world.time().setTimeScale(c.scale);
        world.advanceFrames(c.frames);
        EXPECT_NEAR(world.time().time(), c.time, 1e-5);
        EXPECT_NEAR(world.time().unscaledTime(), c.unscaled, 1e-5);
        EXPECT_NEAR(world.time().deltaTime(), c.scale / 60.0f, 1e-6);
        EXPECT_NEAR(world.time().unscaledDeltaTime(), 1 / 60.0f, 1e-6);
        EXPECT_EQ(physicsSteps, c.fixedSteps);
        // A component's physics steps begin after its first frame step.
        EXPECT_LE(s.fixedSteps, physicsSteps);
        // At scale 2 the first frame alone holds 0.033 s, enough for a step before the component
        // joins in.
        EXPECT_GE(s.fixedSteps, physicsSteps - 2);
        // At scale 0 no step runs and fixedDelta keeps its initial 0.
        if (c.fixedSteps) {
            EXPECT_FLOAT_EQ(s.fixedDelta, 0.02f);
        }
        EXPECT_EQ(world.time().frameCount(), c.frames);
    }
}

TEST(TimeTest, NegativeOrInvalidScaleIsRefused) {
    World world;
    LogCapture capture;
    world.time().setTimeScale(-1);
    // A negative scale does not leave the old value of 1 in place: it becomes 0, which halts
    // scaled time.
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_TRUE(capture.contains("time scale"));
}

TEST(TimeTest, AFrameRunsAtMostItsCapOfPhysicsStepsAndDropsTheRest) {
    {
        Time time;
        // Close to the largest float, so a single frame owes far more steps than could be run.
        time.setTimeScale(3e38f);
        time.beginFrame(1 / 60.0);
        int steps = 0;
        // Bounded here, so the test fails rather than hangs when nothing caps the steps.
        while (steps <= 1000 && time.nextFixedStep()) ++steps;
        ASSERT_EQ(steps, Time::kMaxFixedStepsPerFrame);
    }
    World world;
    LogCapture capture;
    int physicsSteps = 0;
    world.hooks().physicsStep.push_back([&] { ++physicsSteps; });
    world.time().setTimeScale(3e38f);
    world.advanceFrames(3);
    // Each of the three frames reaches the cap, but the warning below comes once.
    EXPECT_EQ(physicsSteps, 3 * Time::kMaxFixedStepsPerFrame);
    EXPECT_EQ(capture.count("physics cannot keep up"), 1) << "one warning for the whole run";

    // Back at a normal scale nothing is owed: the next second has its usual 50 steps.
    world.time().setTimeScale(1);
    physicsSteps = 0;
    world.advanceFrames(60);
    EXPECT_EQ(physicsSteps, 50);
}

class InvokeTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so it also removes whatever adding the recorder wrote.
    void SetUp() override { journal().clear(); }
    World world;
    Recorder& r = addRecorder(world.createObject("o"), "R");
    // Returns the total since the recorder was made, not the calls within these frames; an
    // unchanged number means that nothing more ran.
    int pingsAfter(int frames) {
        world.advanceFrames(frames);
        return r.calls;
    }
};

TEST_F(InvokeTest, RunsOnceWhenScaledTimeReachesTheDelay) {
    r.invoke("Ping", 2.0f);
    EXPECT_TRUE(r.isInvoking("Ping"));
    // 119 frames are 1.98 s, just short of the delay; the next one completes the 2 s.
    EXPECT_EQ(pingsAfter(119), 0);
    EXPECT_EQ(pingsAfter(1), 1);
    EXPECT_FALSE(r.isInvoking("Ping"));
    EXPECT_EQ(pingsAfter(200), 1);
}

TEST_F(InvokeTest, RepeatsWithoutDrift) {
    r.invokeRepeating("Ping", 0.5f, 1.0f);
    EXPECT_EQ(pingsAfter(30), 1);
    // The first call falls in frame 30 and the others every 60 frames after it, up to frame 630: 1
    // + 10 = 11.
    EXPECT_EQ(pingsAfter(60 * 10), 11);
    r.cancelInvoke("Ping");
    EXPECT_EQ(pingsAfter(600), 11);
}

TEST_F(InvokeTest, HeldWhileTimeScaleIsZero) {
    r.invoke("Ping", 1.0f);
    world.advanceFrames(30);
    world.time().setTimeScale(0);
    EXPECT_EQ(pingsAfter(600), 0);
    world.time().setTimeScale(1);
    // Half the delay passed before the pause, so half a second is still needed after it.
    EXPECT_EQ(pingsAfter(30), 1);
}

TEST_F(InvokeTest, KeepsRunningWhileInactiveAndEndsWithTheComponent) {
    r.invoke("Ping", 1.0f);
    r.gameObject().setActive(false);
    // Deactivating the object does not hold the call back, but destroying it below removes the
    // pending one.
    EXPECT_EQ(pingsAfter(60), 1);

    r.gameObject().setActive(true);
    r.invokeRepeating("Ping", 0.1f, 0.1f);
    world.destroy(r.gameObject());
    world.step();
    EXPECT_EQ(world.invoker().size(), 0u);
    world.advanceFrames(60);  // nothing left to call
}

TEST_F(InvokeTest, CancelAllAndQueries) {
    Recorder& other = addRecorder(world.createObject("p"), "P");
    r.invoke("Ping", 1.0f);
    other.invoke("Ping", 1.0f);
    EXPECT_TRUE(r.isInvoking());
    // Without a name this drops all of r's calls and leaves the other component's alone.
    r.cancelInvoke();
    EXPECT_FALSE(r.isInvoking());
    EXPECT_TRUE(other.isInvoking("Ping"));
    world.advanceFrames(60);
    EXPECT_EQ(r.calls, 0);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(InvokeTest, UnknownOrParameterisedOperationsAreRefused) {
    LogCapture capture;
    r.invoke("Nothing", 0.1f);
    r.invoke("Add", 0.1f);
    // Both are refused when asked for, not when due: no frame has passed.
    EXPECT_EQ(capture.count("cannot invoke"), 2);
    EXPECT_FALSE(r.isInvoking());
}

TEST_F(InvokeTest, CallsDueInTheSameFrameRunInOrderOfDueTime) {
    Recorder& a = addRecorder(world.createObject("a"), "A");
    Recorder& b = addRecorder(world.createObject("b"), "B");
    // Scheduled first but due second. One step of 0.0167 s covers both calls, so only the due time
    // can put A ahead.
    b.invoke("Ping", 0.010f);
    a.invoke("Ping", 0.005f);
    world.step();
    EXPECT_EQ(entries({"Ping"}), (std::vector<std::string>{"A.Ping", "B.Ping"}));
}
