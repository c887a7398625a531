/*
 * Tests the tweener, which moves, turns and scales objects over time while the world is advanced
 * by frames of 1/60 s. A test starts a tween on an object, adds options such as easing, loops,
 * delay or completion to the tween it gets back, then advances and reads the transform. Values on
 * the way are compared with a tolerance, while end values are mostly compared exactly, since a
 * finished tween must land on its target. The later tests cover what stops a tween early or holds
 * it: killing it, a time scale of zero and the destruction of its object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/packages/Tweener.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Receives a completion by operation name, and records how often and on which frame it came.
class Counter : public Component {
    MM_COMPONENT(Counter, Component)

  public:
    // Registers the method under the name that onComplete is given; the lookup goes by this text.
    static void describe(TypeBuilder<Counter>& t) { t.op("finished", &Counter::finished); }
    void finished() {
        ++calls;
        frame = world().time().frameCount();
    }
    int calls = 0;
    // Starts at -1, so a completion that has not come cannot pass for one on frame 0.
    int64_t frame = -1;
};

class TweenTest : public ::testing::Test {
  protected:
    World world;
    GameObject& box = world.createObject("box");
    Tweener& tweener = Tweener::of(world);
};

}  // namespace

TEST_F(TweenTest, LinearScaleIsExactAtStartMidwayAndEnd) {
    tweener.scaleTo(box, {3, 5, 1}, 1.0f);
    expectNear(box.transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(tweener.isTweening(box));

    world.advanceFrames(30);
    // Half of the second has passed: x is 1 + (3 - 1) / 2 = 2 and y is 1 + (5 - 1) / 2 = 3.
    expectNear(box.transform().localScale(), {2, 3, 1});
    world.advanceFrames(30);
    EXPECT_EQ(box.transform().localScale(), (Vec3{3, 5, 1}));
    EXPECT_FALSE(tweener.isTweening(box));
    // The finished tween is also gone from the tweener, not merely idle in it.
    EXPECT_EQ(tweener.count(), 0u);
}

TEST_F(TweenTest, RotationAndMoveReachTheirTargets) {
    tweener.rotateTo(box, {0, 90, 0}, 0.5f);
    // Two tweens of different kinds run on the same box without one replacing the other.
    tweener.localMoveTo(box, {4, 0, -2}, 0.5f);
    world.advanceFrames(15);
    expectNear(box.transform().localEulerAngles(), {0, 45, 0}, 1e-3f);
    expectNear(box.transform().localPosition(), {2, 0, -1});
    world.advanceFrames(15);
    expectNear(box.transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
    EXPECT_EQ(box.transform().localPosition(), (Vec3{4, 0, -2}));
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    box.transform().setLocalEulerAngles({0, 350, 0});
    tweener.rotateTo(box, {0, 10, 0}, 1.0f);
    world.advanceFrames(30);
    // From 350 to 10 is 20 degrees through 0, so halfway the box faces straight ahead; the long
    // way would have it facing backwards. Comparing forward vectors avoids telling 0 from 360.
    expectNear(box.transform().forward(), Vec3::forward(), 1e-3f);
}

TEST_F(TweenTest, SpeedBasedTakesDistanceOverSpeed) {
    struct Case {
        const char* name;
        bool rotate;
        Vec3 target;
        float speed;
        int frames;
    };
    const Case cases[] = {
        {"move 2 units at 4/s", false, {2, 0, 0}, 4.0f, 30},
        {"turn 90 degrees at 180/s", true, {0, 90, 0}, 180.0f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = world.createObject(c.name);
        // The third argument is handed over as a speed, and speedBased() below makes the tween
        // read it so. 2 units at 4 per second, like 90 degrees at 180 per second, take 0.5 s or 30
        // frames.
        Tween& t = c.rotate ? tweener.rotateTo(o, c.target, c.speed)
                            : tweener.localMoveTo(o, c.target, c.speed);
        t.speedBased();
        // Stopping one frame short pins the duration from both sides: still running at 29, done at
        // 30.
        world.advanceFrames(c.frames - 1);
        EXPECT_TRUE(tweener.isTweening(o));
        world.advanceFrames(1);
        EXPECT_FALSE(tweener.isTweening(o));
    }
}

TEST_F(TweenTest, EasingsKeepTheirEndsAndShapes) {
    const Ease all[] = {Ease::Linear, Ease::InOutQuad, Ease::OutBack, Ease::OutElastic,
                        Ease::OutBounce};
    for (Ease e : all) {
        // The ends are compared exactly, because any error here would leave a tween off its start
        // or its target.
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked values: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 in its first half and mirrors it as 1
    // - 0.125 in the second. OutElastic and OutBack are sampled where they exceed 1, so clamping
    // the result would fail here.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.1f, 1.25f},  {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
}

TEST_F(TweenTest, ElasticOutOvershootsThenSettlesExactly) {
    tweener.scaleTo(box, {2, 2, 2}, 1.0f).ease(Ease::OutElastic);
    float peak = 0;
    bool crossedBack = false;
    // Stops one frame before the end, so the exact landing can be checked on the 60th.
    for (int frame = 0; frame < 59; ++frame) {
        world.step();
        const float x = box.transform().localScale().x;
        peak = std::max(peak, x);
        // Counts only after the peak has passed 2, as the scale is below 2 on its way up as well.
        if (peak > 2.0f && x < 2.0f) crossedBack = true;
    }
    // The curve reaches 1.25 at a tenth of the time, which on a scale going from 1 to 2 is 2.25.
    EXPECT_GT(peak, 2.2f);
    EXPECT_TRUE(crossedBack);
    world.step();
    EXPECT_EQ(box.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, PingPongGoesThereAndBackForItsPlays) {
    // The two plays are one trip out and one back, 30 frames each, so the box ends where it began.
    tweener.localMoveTo(box, {1, 0, 0}, 0.5f).loop(LoopType::PingPong, 2);
    world.advanceFrames(30);
    expectNear(box.transform().localPosition(), {1, 0, 0});
    world.advanceFrames(15);
    expectNear(box.transform().localPosition(), {0.5f, 0, 0});
    world.advanceFrames(15);
    EXPECT_EQ(box.transform().localPosition(), Vec3::zero());
    EXPECT_FALSE(tweener.isTweening(box));
}

TEST_F(TweenTest, EndlessPingPongRunsUntilKilled) {
    tweener.localMoveTo(box, {1, 0, 0}, 0.5f).loop(LoopType::PingPong, -1);
    // 315 frames are ten whole plays and half of the eleventh, which is on its way out again,
    // hence 0.5.
    world.advanceFrames(60 * 5 + 15);
    expectNear(box.transform().localPosition(), {0.5f, 0, 0}, 1e-3f);
    EXPECT_TRUE(tweener.isTweening(box));

    tweener.kill(box);
    EXPECT_FALSE(tweener.isTweening(box));
    world.advanceFrames(10);
    // Killing leaves the box where it was, neither finishing the move nor going back.
    expectNear(box.transform().localPosition(), {0.5f, 0, 0}, 1e-3f);
}

TEST_F(TweenTest, RestartJumpsBackToTheStart) {
    tweener.localMoveTo(box, {1, 0, 0}, 0.5f).loop(LoopType::Restart, 2);
    // The first play takes 30 frames; the other 15 are half of the second, which started again
    // from 0.
    world.advanceFrames(45);
    expectNear(box.transform().localPosition(), {0.5f, 0, 0});
    world.advanceFrames(15);
    EXPECT_EQ(box.transform().localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsItLate) {
    tweener.localMoveTo(box, {2, 0, 0}, 1.0f).delay(0.5f);
    world.advanceFrames(20);
    // Moved 20 frames into the 30 frame delay, to show that the start value is read when the delay
    // ends.
    box.transform().setLocalPosition({1, 0, 0});
    world.advanceFrames(10);
    expectNear(box.transform().localPosition(), {1, 0, 0});
    world.advanceFrames(30);
    // Halfway from 1 to 2. With the start taken at creation it would be halfway from 0 to 2, which
    // is 1.
    expectNear(box.transform().localPosition(), {1.5f, 0, 0});
    world.advanceFrames(30);
    EXPECT_EQ(box.transform().localPosition(), (Vec3{2, 0, 0}));
}

TEST_F(TweenTest, CompletionRunsOnceOnTheFinalFrame) {
    Counter& counter = box.addComponent<Counter>();
    int calls = 0;
    int64_t callbackFrame = -1;
    // The second onComplete adds to the first, so the named operation and the lambda both have to
    // run.
    tweener.scaleTo(box, {2, 2, 2}, 1.0f).onComplete(counter, "finished").onComplete([&] {
        ++calls;
        callbackFrame = world.time().frameCount();
    });
    // Read before advancing, so that the 60th frame of the tween is this count plus 60.
    const int64_t first = world.time().frameCount();
    world.advanceFrames(59);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(calls, 0);
    world.advanceFrames(1);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.frame, first + 60);
    EXPECT_EQ(callbackFrame, first + 60);
    world.advanceFrames(60);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KilledTweenSkipsItsCompletion) {
    int calls = 0;
    tweener.scaleTo(box, {2, 2, 2}, 0.5f).onComplete([&] { ++calls; });
    world.advanceFrames(10);
    tweener.kill(box);
    // Well past the 30 frames the tween would have taken, so a late completion would show.
    world.advanceFrames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ZeroTimeScaleFreezesOnlyScaledTweens) {
    GameObject& menu = world.createObject("menu");
    tweener.scaleTo(box, {2, 2, 2}, 1.0f);
    tweener.scaleTo(menu, {2, 2, 2}, 1.0f).unscaled();
    world.advanceFrames(30);
    // Both are halfway at this point. The box stays at 1.5 while the unscaled menu tween runs on
    // to its end.
    world.time().setTimeScale(0);
    world.advanceFrames(30);
    expectNear(box.transform().localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(menu.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(tweener.isTweening(box));
    EXPECT_FALSE(tweener.isTweening(menu));
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    int calls = 0;
    tweener.scaleTo(box, {2, 2, 2}, 1.0f).onComplete([&] { ++calls; });
    world.advanceFrames(10);
    world.destroy(box);
    world.advanceFrames(60);
    EXPECT_EQ(calls, 0);
    // The tween of a destroyed object is dropped from the tweener, and its completion does not
    // run.
    EXPECT_EQ(tweener.count(), 0u);
}
