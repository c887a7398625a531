/*
 * Checks how scenes are registered, switched and torn down. The fixture registers three scenes in
 * build order and one outside it; each of the three builds a root with a recorder. Recorders write
 * to one shared journal, which shows the order of callbacks across objects and scenes. loadNow
 * switches before it returns, load waits for the end of the next step, and loadAsync takes several
 * frames and can be held back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "platform/core/Log.h"

using namespace engine;
using enginetest::addRecorder;
using enginetest::journal;

namespace {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is shared by all the tests, so entries from an earlier one must go first.
        journal().clear();
        for (const char* name : {"Splash", "Menu", "GamePlay"}) {
            // sceneCount() is read before each add, which numbers the scenes 0, 1 and 2. The
            // builder runs long after this loop, but name points to a string literal, so capturing
            // the pointer is enough.
            world.scenes().add(name, world.scenes().sceneCount(), [name](Scene& scene) {
                addRecorder(scene.createObject(std::string(name) + "Root"), name);
            });
        }
        // An index of -1 keeps the scene out of the build order, so it is loaded by name.
        world.scenes().add("Extra", -1, [](Scene& scene) { scene.createObject("ExtraRoot"); });
    }
    World world;
};

}  // namespace

TEST_F(SceneTest, LoadByNameOrIndexSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.scenes().loadNow(0));
    EXPECT_EQ(world.scenes().active().name(), "Splash");
    EXPECT_TRUE(world.scenes().load("Menu"));
    EXPECT_EQ(world.scenes().active().name(), "Splash");  // not yet
    // A Ref turns null once its object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> splashRoot(world.find("SplashRoot"));
    world.step();
    EXPECT_EQ(world.scenes().active().name(), "Menu");
    EXPECT_EQ(world.scenes().active().buildIndex(), 1);
    EXPECT_TRUE(splashRoot.isNull());
    EXPECT_NE(world.find("MenuRoot"), nullptr);

    ASSERT_TRUE(world.scenes().loadNow("Extra"));
    EXPECT_EQ(world.scenes().active().buildIndex(), -1);
}

TEST_F(SceneTest, NameMatchingIsExactElseUniqueWithoutCase) {
    world.scenes().add("Twin", -1, {});
    world.scenes().add("TWIN", -1, {});
    struct Case {
        const char* asked;
        const char* loaded;  // null: refused
        const char* logged;
    };
    // "Gameplay" has no exact match but just one when case is ignored, so it loads with a remark
    // in the log. "twin" fits both Twin and TWIN and is refused, while "Twin" is exact and wins.
    for (const Case& c :
         {Case{"GamePlay", "GamePlay", nullptr}, Case{"Gameplay", "GamePlay", "letter case"},
          Case{"twin", nullptr, "no such scene"}, Case{"Twin", "Twin", nullptr},
          Case{"Nowhere", nullptr, "no such scene"}}) {
        SCOPED_TRACE(c.asked);
        // Starting from Menu makes a refusal visible, since Menu then stays active. The load comes
        // before the capture, so its own log line is not counted.
        world.scenes().loadNow("Menu");
        LogCapture capture;
        EXPECT_EQ(world.scenes().loadNow(c.asked), c.loaded != nullptr);
        EXPECT_EQ(world.scenes().active().name(), c.loaded ? c.loaded : "Menu");
        if (c.logged) {
            EXPECT_TRUE(capture.contains(c.logged));
        } else {
            EXPECT_LE(capture.records().size(), 1u);  // the debug "loaded" line
        }
    }
    LogCapture capture;
    // The indices run from 0 to 2, so 7 is refused at the call, without waiting for the end of a
    // frame.
    EXPECT_FALSE(world.scenes().load(7));
    EXPECT_TRUE(capture.contains("build index 7"));
}

TEST_F(SceneTest, SceneObjectsAreDestroyedWithTheirSceneButPersistentOnesSurvive) {
    world.scenes().loadNow("Splash");
    GameObject& keeper = world.createObject("Keeper");
    GameObject& child = world.createObject("KeeperChild", &keeper.transform());
    addRecorder(child, "KC");
    world.dontDestroyOnLoad(child);  // moves its root along
    Ref<GameObject> keeperRef(keeper);
    // Drops what the set-up recorded, leaving only the effects of the load.
    journal().clear();
    world.scenes().loadNow("Menu");
    EXPECT_FALSE(keeperRef.isNull());
    EXPECT_EQ(&keeper.scene(), &world.scenes().persistent());
    EXPECT_EQ(&child.scene(), &world.scenes().persistent());
    // The old scene is torn down before the new one is built. No KC entry appears, so the
    // surviving child was neither disabled nor enabled again.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Splash.onDisable", "Splash.onDestroy",
                                                   "Menu.awake", "Menu.onEnable"}));
    EXPECT_EQ(world.find("KeeperChild"), &child);
}

TEST_F(SceneTest, AsyncActivationCanBeHeld) {
    world.scenes().loadNow("Splash");
    auto op = world.scenes().loadAsync("GamePlay");
    op->allowSceneActivation = false;
    world.advanceFrames(10);
    // Progress stops at 0.9 for as long as activation is held; the first step after the release
    // finishes the load.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().active().name(), "Splash");
    op->allowSceneActivation = true;
    world.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().active().name(), "GamePlay");
    // An unknown name gives a null operation, so callers must check before using it.
    EXPECT_EQ(world.scenes().loadAsync("Nope"), nullptr);
}

TEST_F(SceneTest, SceneLoadedCallbacksSeeTheNewScene) {
    std::vector<std::string> seen;
    world.scenes().sceneLoaded.push_back([&](Scene& s) { seen.push_back(s.name()); });
    world.scenes().loadNow(2);
    world.scenes().load(1);
    world.step();
    // Each load reports once: the first directly, the second at the end of the step.
    EXPECT_EQ(seen, (std::vector<std::string>{"GamePlay", "Menu"}));
}

// A builder that throws leaves nothing half-built running: the host takes the failure and
// decides what follows, by a load between frames or at the end of one.
TEST_F(SceneTest, ASceneThatCannotBeBuiltNeverRunsAndIsReportedOnce) {
    world.scenes().add("Broken", -1, [](Scene& scene) {
        // An object exists before the throw, which lets the test see that it is discarded too.
        addRecorder(scene.createObject("Built"), "Broken");
        throw std::runtime_error("data/anim/x.json: not valid JSON");
    });
    for (bool betweenFrames : {true, false}) {
        SCOPED_TRACE(betweenFrames ? "loadNow" : "load at the end of a frame");
        // Each round begins in Menu. That is the scene expected in failure->previous, and the
        // second round also shows that loading works after a failure.
        ASSERT_TRUE(world.scenes().loadNow("Menu"));
        journal().clear();
        LogCapture capture;
        if (betweenFrames) {
            EXPECT_FALSE(world.scenes().loadNow("Broken"));
        } else {
            // The name is known, so the request is accepted; the failure comes only in the step
            // that builds the scene.
            ASSERT_TRUE(world.scenes().load("Broken"));
            world.step();
        }
        EXPECT_TRUE(world.scenes().hasFailure());
        EXPECT_EQ(world.scenes().active().name(), "Broken");
        // The failed scene stays active under its name, but without objects.
        EXPECT_TRUE(world.scenes().active().roots().empty());
        world.advanceFrames(3);
        // Leaving Menu writes entries of its own, so only those starting with "Broken." count
        // against the test.
        for (const std::string& step : journal()) {
            EXPECT_NE(step.rfind("Broken.", 0), 0u) << step << " ran in the broken scene";
        }
        EXPECT_TRUE(capture.contains("not valid JSON"));

        auto failure = world.scenes().takeFailure();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->scene, "Broken");
        EXPECT_EQ(failure->error, "data/anim/x.json: not valid JSON");
        EXPECT_EQ(failure->previous, "Menu");
        // Taking the failure also clears it.
        EXPECT_FALSE(world.scenes().takeFailure());
    }
    // Going back works as any load does.
    ASSERT_TRUE(world.scenes().loadNow("Menu"));
    EXPECT_NE(world.find("MenuRoot"), nullptr);
}
