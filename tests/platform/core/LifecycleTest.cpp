/*
 * Pins down the order in which components are created, enabled, started, updated and destroyed.
 * The tests attach Recorder components, which write each step into one shared journal, then step
 * the world and compare the journal with the expected list. Creation and enabling happen inside
 * the call that causes them, the first start waits for the next frame, and destruction waits for
 * the end of the current one. Tests clear the journal midway to look at one phase alone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"

using namespace engine;
using enginetest::addRecorder;
using enginetest::entries;
using enginetest::journal;
using enginetest::Recorder;
using Steps = std::vector<std::string>;

namespace {

// Overrides no step, so it serves as the component that the update list should leave out.
class Plain : public Component {
    MM_COMPONENT(Plain, Component)
};

}  // namespace

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal is shared by the whole process, so entries of an earlier test would otherwise
    // appear in this one.
    void SetUp() override { journal().clear(); }
    World world;
};

TEST_F(LifecycleTest, LoadedSceneCreatesEverythingBeforeAnyFirstFrame) {
    world.scenes().add("Level", 0, [](Scene& scene) {
        GameObject& parent = scene.createObject("parent");
        addRecorder(parent, "P1");
        addRecorder(parent, "P2");
        GameObject& child = scene.createObject("child", &parent.transform());
        addRecorder(child, "C");
        addRecorder(scene.createObject("other"), "O");
    });
    ASSERT_TRUE(world.scenes().loadNow("Level"));
    // Each component gets awake and onEnable as a pair before the next one is touched. A child
    // comes right after its parent's components, ahead of the later root object.
    EXPECT_EQ(journal(), (Steps{"P1.awake", "P1.onEnable", "P2.awake", "P2.onEnable", "C.awake",
                                "C.onEnable", "O.awake", "O.onEnable"}));
    journal().clear();
    world.step();
    // All starts come before the first update, so an update can rely on the others having started.
    EXPECT_EQ(entries({"start", "update"}),
              (Steps{"P1.start", "P2.start", "C.start", "O.start", "P1.update", "P2.update",
                     "C.update", "O.update"}));
    journal().clear();
    world.step();
    EXPECT_EQ(entries({"start"}), Steps{});
}

// While its object is hidden a component gets no steps at all, not even awake. Showing the object
// runs awake and onEnable before setActive returns, but start is left to the next step.
TEST_F(LifecycleTest, ShowingAnObjectRunsCreationAndEnableInsideTheCall) {
    GameObject& hidden = world.createObject("hidden");
    hidden.setActive(false);
    Recorder& r = addRecorder(hidden, "H");
    world.advanceFrames(2);
    EXPECT_TRUE(journal().empty());

    hidden.setActive(true);
    EXPECT_EQ(journal(), (Steps{"H.awake", "H.onEnable"}));
    EXPECT_TRUE(r.isActiveAndEnabled());
    world.step();
    EXPECT_EQ(entries({"start", "update"}), (Steps{"H.start", "H.update"}));
}

// A component is told only when its effective state changes. The hidden child stays silent through
// both switches of the parent, because its own flag is off all along.
TEST_F(LifecycleTest, EnableAndDisableFollowActiveInHierarchy) {
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent.transform());
    GameObject& hiddenChild = world.createObject("hiddenChild", &parent.transform());
    hiddenChild.setActive(false);
    addRecorder(parent, "P");
    addRecorder(child, "C");
    addRecorder(hiddenChild, "H");
    journal().clear();

    parent.setActive(false);
    EXPECT_EQ(journal(), (Steps{"P.onDisable", "C.onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    journal().clear();

    parent.setActive(true);
    EXPECT_EQ(journal(), (Steps{"P.onEnable", "C.onEnable"}));
    journal().clear();

    // Disabling a component stops its steps but not its object.
    Recorder& c = *child.getComponent<Recorder>();
    c.setEnabled(false);
    world.step();
    EXPECT_EQ(entries({"onDisable", "update"}), (Steps{"C.onDisable", "P.update"}));
    journal().clear();
    c.setEnabled(true);
    world.step();
    // C starts only now because it was disabled during the first step. P started in that step, and
    // its entry was cleared from the journal.
    EXPECT_EQ(entries({"onEnable", "start", "update"}),
              (Steps{"C.onEnable", "C.start", "P.update", "C.update"}));
}

// A component that misses its first frame keeps its claim to a start and gets it on the first step
// after it is enabled.
TEST_F(LifecycleTest, DisabledBeforeFirstFrameStartsWhenEnabledAgain) {
    Recorder& r = addRecorder(world.createObject("o"), "R");
    r.setEnabled(false);
    world.step();
    EXPECT_EQ(entries({"start"}), Steps{});
    r.setEnabled(true);
    world.step();
    EXPECT_EQ(entries({"start"}), Steps{"R.start"});
}

TEST_F(LifecycleTest, DestructionIsQueuedToTheEndOfTheFrame) {
    GameObject& victim = world.createObject("victim");
    Recorder& v = addRecorder(victim, "V");
    Recorder& killer = addRecorder(world.createObject("killer"), "K");
    Ref<Recorder> handle(v);
    world.step();
    journal().clear();

    // The handle is tested first because going through a null handle throws.
    killer.onUpdate = [&](Recorder&) {
        if (handle) world.destroy(handle->gameObject());
    };
    world.step();
    // The victim still runs this frame; it is gone after it.
    EXPECT_EQ(entries({"update", "lateUpdate", "onDisable", "onDestroy"}),
              (Steps{"V.update", "K.update", "V.lateUpdate", "K.lateUpdate", "V.onDisable",
                     "V.onDestroy"}));
    EXPECT_TRUE(handle.isNull());
    EXPECT_EQ(world.find("victim"), nullptr);
}

// At 1/60 s a frame, 59 frames are just short of the one second delay. The 100 frames at time
// scale 0 add nothing to it, and one more frame at normal speed completes it.
TEST_F(LifecycleTest, DelayedDestructionUsesScaledTime) {
    GameObject& o = world.createObject("o");
    Ref<GameObject> handle(o);
    world.destroy(o, 1.0f);
    world.advanceFrames(59);
    EXPECT_FALSE(handle.isNull());
    world.time().setTimeScale(0);
    world.advanceFrames(100);
    EXPECT_FALSE(handle.isNull());
    world.time().setTimeScale(1);
    world.step();
    EXPECT_TRUE(handle.isNull());
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartBeforeTheirFirstUpdate) {
    GameObject& o = world.createObject("o");
    Recorder& spawner = addRecorder(o, "S");
    spawner.onUpdate = [&](Recorder& self) {
        // The check on the frame number keeps the spawner from adding another component in each
        // frame.
        if (world.time().frameCount() == 2) addRecorder(self.gameObject(), "N");
    };
    world.advanceFrames(2);
    // N is awake and enabled within the second frame but has no start there. It gets that at the
    // opening of the next step, before S updates.
    EXPECT_EQ(entries({"awake", "onEnable", "start"}),
              (Steps{"S.awake", "S.onEnable", "S.start", "N.awake", "N.onEnable"}));
    journal().clear();
    world.step();
    EXPECT_EQ(entries({"start", "update"}), (Steps{"N.start", "S.update", "N.update"}));
}

TEST_F(LifecycleTest, InstantiatedTemplatesCreateAtOnceAndStartNextFrame) {
    world.templates().add("Box", [](GameObject& root) {
        addRecorder(root, "B");
        GameObject& lid = root.world().createObject("lid", &root.transform());
        addRecorder(lid, "L");
    });
    // Both the root and its lid are created before the call returns, and no start appears yet. The
    // lid was given no position of its own, so it reports the place of the root.
    GameObject* box = world.instantiate("Box", {1, 2, 3}, Quat::identity());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(journal(), (Steps{"B.awake", "B.onEnable", "L.awake", "L.onEnable"}));
    EXPECT_EQ(box->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(box->transform().child(0).position(), (Vec3{1, 2, 3}));

    LogCapture capture;
    // An unknown name gives null and a log entry, so callers have to check the result.
    EXPECT_EQ(world.instantiate("Nope", {}, Quat::identity()), nullptr);
    EXPECT_TRUE(capture.contains("no such template"));
}

// The exception is caught around the single step of the single component. F therefore still
// updates, and X is not switched off: it fails again in the second frame, which makes two errors.
// The log entry gives the component type as tag, and the step and object in its message.
TEST_F(LifecycleTest, NullReferenceIsCaughtAtTheStepAndTheFrameGoesOn) {
    Ref<GameObject> gone;
    Recorder& broken = addRecorder(world.createObject("broken"), "X");
    broken.onUpdate = [&](Recorder&) { gone->setActive(false); };
    addRecorder(world.createObject("fine"), "F");
    LogCapture capture;
    world.advanceFrames(2);
    EXPECT_EQ(entries({"update"}), (Steps{"X.update", "F.update", "X.update", "F.update"}));
    ASSERT_EQ(capture.count(LogLevel::Error), 2);
    const LogRecord& r = capture.records().front();
    EXPECT_EQ(r.tag, "Recorder");
    EXPECT_NE(r.message.find("update: missing reference"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("'broken'"), std::string::npos) << r.message;
}

// Ten components without an update of their own add nothing to the list, so they cost no call per
// frame; one Recorder adds exactly one entry.
TEST_F(LifecycleTest, StepListsOnlyHoldTypesThatOverrideTheStep) {
    for (int i = 0; i < 10; ++i) world.createObject("p").addComponent<Plain>();
    world.step();
    EXPECT_EQ(world.lifecycle().listSize(Lifecycle::kUpdateList), 0u);
    addRecorder(world.createObject("r"), "R");
    world.step();
    EXPECT_EQ(world.lifecycle().listSize(Lifecycle::kUpdateList), 1u);
}
