/*
 * Pins down in which frame, and where within it, each step of a coroutine runs. Runner's routines
 * write to its log through note, which adds the frame number, so an expected log reads like a
 * timetable. A test starts a routine, moves the world on with step or advanceFrames, and compares.
 * The fixture's log() leaves out the lateUpdate marks, while r.log keeps them for tests about
 * order inside a frame. A frame lasts 1/60 s, so a wait of one second ends 60 frames later.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"

using namespace engine;
using Steps = std::vector<std::string>;

namespace {

// Runs routines and notes each step it reaches, with the frame it reached it in.
class Runner : public Component {
    MM_COMPONENT(Runner, Component)

  public:
    // Only these two can be started by name; the tests start the other routines by passing the
    // routine itself.
    static void describe(TypeBuilder<Runner>& t) {
        t.routine("Count", &Runner::Count);
        t.routine("Forever", &Runner::Forever);
    }

    std::vector<std::string> log;
    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(world().time().frameCount()));
    }
    // Leaves a mark in every frame, against which a step can be placed as earlier or later.
    void lateUpdate() override { note("late"); }

    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            note("count" + std::to_string(i));
            // The wait comes after the note, so the routine outlives its last number by a frame:
            // Count(3) notes in frames 0, 1 and 2 and ends in frame 3.
            co_await nextFrame;
        }
    }
    Routine Forever() {
        while (true) {
            note("tick");
            co_await WaitForSeconds{1};
        }
    }
    Routine Seconds(float s) {
        note("begin");
        co_await WaitForSeconds{s};
        note("end");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        note("real");
    }
    Routine EndOfFrameStep() {
        co_await endOfFrame;
        note("eof");
    }
    Routine Fixed() {
        co_await fixedStep;
        note("fixed");
    }
    // Both the parameter and the lambda hold a reference, so the caller's bool must outlive the
    // routine; a temporary would dangle at the first wait.
    Routine Until(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        note("until");
    }
    Routine Child() {
        note("child");
        co_await WaitForSeconds{0.5f};
        note("child-done");
    }
    Routine Parent() {
        note("parent");
        co_await Child();
        note("parent-done");
    }
    Routine Throws() {
        // Waiting first moves the failure out of startRoutine and into a later frame, where the
        // world is the one resuming the routine.
        co_await nextFrame;
        Ref<GameObject> nothing;
        nothing->setActive(true);
    }
    // Taken by value, so the routine keeps its own share of the operation while it is suspended.
    Routine AwaitLoad(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        note("loaded:" + world().scenes().active().name());
    }
};

Steps without(const Steps& log, const std::string& prefix) {
    Steps out;
    for (const auto& e : log) {
        // Searching backwards from position 0 can match only at the very start, so an entry with
        // the prefix further in is kept.
        if (e.rfind(prefix, 0) != 0) out.push_back(e);
    }
    return out;
}

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    Runner& r = world.createObject("runner").addComponent<Runner>();
    Steps log() const { return without(r.log, "late"); }
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    RoutineHandle h = r.startRoutine(r.Count(3));
    EXPECT_EQ(log(), Steps{"count0@0"});
    world.advanceFrames(3);
    // The extra parentheses stop the preprocessor from splitting the list at its commas.
    EXPECT_EQ(log(), (Steps{"count0@0", "count1@1", "count2@2"}));
    EXPECT_FALSE(r.isRoutineRunning(h));
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameWaitsForTheNextOne) {
    // Started from an update, before this frame's routine pass: the wait still spans a frame.
    enginetest::Recorder& starter = enginetest::addRecorder(world.createObject("starter"), "S");
    starter.onUpdate = [&](enginetest::Recorder&) {
        if (world.time().frameCount() == 2) r.startRoutine(r.Count(2));
    };
    world.advanceFrames(3);
    EXPECT_EQ(log(), (Steps{"count0@2", "count1@3"}));
}

TEST_F(RoutineTest, ScaledSecondsHoldWhileTimeScaleIsZeroAndRealSecondsDoNot) {
    r.startRoutine(r.Seconds(1));
    r.startRoutine(r.Realtime(1));
    world.time().setTimeScale(0);
    world.advanceFrames(60);
    EXPECT_EQ(log(), (Steps{"begin@0", "real@60"}));
    world.advanceFrames(600);
    EXPECT_EQ(log().size(), 2u);
    world.time().setTimeScale(1);
    world.advanceFrames(60);
    // 60 frames ran for the real wait, then 600 more at scale zero, and the scaled second needs
    // another 60: frame 720.
    EXPECT_EQ(log().back(), "end@720");
}

TEST_F(RoutineTest, WaitPointsWithinTheFrame) {
    bool flag = false;
    r.startRoutine(r.EndOfFrameStep());
    r.startRoutine(r.Fixed());
    r.startRoutine(r.Until(flag));
    world.step();
    // Physics steps come before the frame, end-of-frame after the after-frame steps.
    EXPECT_EQ(r.log, (Steps{"late@1", "eof@1"}));
    world.step();
    EXPECT_EQ(r.log, (Steps{"late@1", "eof@1", "fixed@2", "late@2"}));
    world.advanceFrames(5);
    // Seven frames have run and "until" is still missing; the flag set next is seen in frame 8.
    EXPECT_EQ(without(log(), "fixed").size(), 1u);
    flag = true;
    world.step();
    EXPECT_EQ(log().back(), "until@8");
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesWhenItEnds) {
    r.startRoutine(r.Parent());
    EXPECT_EQ(log(), (Steps{"parent@0", "child@0"}));
    world.advanceFrames(30);
    // Half a second is 30 frames, and the parent goes on in the same frame in which the child
    // ends.
    EXPECT_EQ(log(), (Steps{"parent@0", "child@0", "child-done@30", "parent-done@30"}));
}

TEST_F(RoutineTest, StartByNameWithArgumentAndStopByName) {
    EXPECT_TRUE(r.startRoutine("Count", 5));
    EXPECT_TRUE(r.startRoutine("Forever"));
    world.advanceFrames(1);
    r.stopRoutine("Count");
    world.advanceFrames(61);
    // Stopped after frame 1, Count never reaches count2. Forever runs on to frame 62, which
    // includes its tick at 60 but not the one at 120.
    EXPECT_EQ(log(), (Steps{"count0@0", "tick@0", "count1@1", "tick@60"}));
    r.stopAllRoutines();
    EXPECT_EQ(world.routines().size(), 0u);

    LogCapture capture;
    EXPECT_FALSE(r.startRoutine("Missing"));
    EXPECT_FALSE(r.startRoutine("Count", std::string("x")));
    // An unknown name and an argument of the wrong type log one error each.
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndInactiveObjectsRefuseThem) {
    r.startRoutine(r.Forever());
    r.gameObject().setActive(false);
    // The routine is gone at once, without a frame in between.
    EXPECT_EQ(world.routines().size(), 0u);

    LogCapture capture;
    EXPECT_FALSE(r.startRoutine(r.Forever()));
    EXPECT_TRUE(capture.contains("is inactive"));
    r.gameObject().setActive(true);
    world.advanceFrames(120);
    // Reactivating brings nothing back, and the refused routine did not take even its first step,
    // which would have added a second tick.
    EXPECT_EQ(log(), Steps{"tick@0"});
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    r.startRoutine(r.Count(3));
    r.setEnabled(false);
    world.advanceFrames(2);
    // All three counts arrive, in contrast to deactivating the whole object.
    EXPECT_EQ(log().size(), 3u);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
    r.startRoutine(r.Forever());
    world.destroy(r.gameObject());
    world.advanceFrames(120);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, FailureInsideARoutineIsLoggedAndEndsIt) {
    LogCapture capture;
    r.startRoutine(r.Throws());
    world.advanceFrames(2);
    EXPECT_TRUE(capture.contains("missing reference in routine"));
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, AwaitsAnAsynchronousSceneLoad) {
    world.scenes().add("Next", 1, [](Scene&) {});
    // The load replaces the active scene, and without this the runner and its routine would go
    // with it.
    world.dontDestroyOnLoad(r.gameObject());
    auto op = world.scenes().loadAsync("Next");
    ASSERT_TRUE(op);
    r.startRoutine(r.AwaitLoad(op));
    std::vector<float> progress;
    while (!op->isDone()) {
        world.step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress.size(), static_cast<size_t>(SceneManager::kAsyncFrames));
    EXPECT_FLOAT_EQ(progress.front(), 0.9f / SceneManager::kAsyncFrames);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    world.step();
    // The operation is done in frame kAsyncFrames, and the routine waiting for it continues one
    // frame later.
    EXPECT_EQ(log().back(), "loaded:Next@" + std::to_string(SceneManager::kAsyncFrames + 1));
}
