/*
 * Checks how flashes and shakes rise and fade over times the tests pass in themselves, so no real
 * clock is involved. A second part builds draw lists from a stepped World and expects a blast to
 * ask for its shake once. The last part checks how rumble requests merge until they are taken.
 */
#include "platform/render/ScreenFeedback.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Rumble.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

float shakeSize(const ScreenFeedback& f, double now) {
    return f.shakeAt(now).magnitude();
}

// The largest offset over a stretch of time (the shake wobbles through zero).
float peakShake(const ScreenFeedback& f, double from, double to) {
    float peak = 0;
    for (double t = from; t < to; t += 0.001) peak = std::max(peak, shakeSize(f, t));
    return peak;
}

TEST(ScreenFeedback, AFlashFadesOutAndAShakeDiesAway) {
    ScreenFeedback f;
    EXPECT_EQ(f.flashAt(0).a, 0.0f);
    f.flash({1, 0, 0, 0.4f}, 0.5f, 10.0);
    EXPECT_FLOAT_EQ(f.flashAt(10.0).a, 0.4f);
    EXPECT_GT(f.flashAt(10.25).a, 0.0f);
    EXPECT_LT(f.flashAt(10.25).a, 0.4f);
    EXPECT_EQ(f.flashAt(10.5).a, 0.0f);
    // A time before the flash began gives nothing, so a fade must not be extended backwards above
    // its starting alpha.
    EXPECT_EQ(f.flashAt(9.0).a, 0.0f);

    f.shake(0.3f, 0.5f, 10.0);
    EXPECT_GT(peakShake(f, 10.0, 10.1), 0.15f);
    EXPECT_LE(peakShake(f, 10.0, 10.5), 0.3f + 1e-4f);
    // A straight-line fade from 0.3 could still reach 0.06 at 10.4, so this bound needs a steeper
    // fall.
    EXPECT_LT(peakShake(f, 10.4, 10.5), 0.02f);
    EXPECT_EQ(shakeSize(f, 10.5), 0.0f);
}

TEST(ScreenFeedback, TheStrongerShakeWinsAndFarBlastsShakeLess) {
    ScreenFeedback f;
    f.shake(0.4f, 1.0f, 0);
    f.shake(0.05f, 1.0f, 0.1);  // a graze during a blast does not calm the view
    EXPECT_GT(peakShake(f, 0.1, 0.2), 0.2f);
    f.shake(0.5f, 1.0f, 0.2);
    EXPECT_GT(peakShake(f, 0.2, 0.3), 0.35f);

    ScreenFeedback near, far, gone;
    near.shakeFrom({0, 0, 5}, {}, 0.4f, 1.0f, 0);
    far.shakeFrom({0, 0, 40}, {}, 0.4f, 1.0f, 0);
    // Distance has a cut-off: 40 still shakes a little, 80 gives exactly zero.
    gone.shakeFrom({0, 0, 80}, {}, 0.4f, 1.0f, 0);
    EXPECT_GT(peakShake(near, 0, 0.1), peakShake(far, 0, 0.1));
    EXPECT_GT(peakShake(far, 0, 0.1), 0.0f);
    EXPECT_EQ(peakShake(gone, 0, 0.1), 0.0f);
}

TEST(ScreenFeedback, BlastsAndShockwavesShakeWhenTheyGoOff) {
    World world;
    ModelLibrary models;
    DrawListBuilder builder{models};
    DrawList list;
    GameObject& blast = world.createObject("Blast");
    blast.transform().setPosition({3, 0, 0});
    blast.addComponent<MeshRenderer>().mesh = "fx_blast";
    world.createObject("Fire").addComponent<MeshRenderer>().mesh = "fx_fire";
    world.step();
    builder.build(world, list);
    ASSERT_EQ(list.shakes.size(), 1u);
    EXPECT_EQ(list.shakes[0].at, (Vec3{3, 0, 0}));
    EXPECT_GT(list.shakes[0].metres, 0.0f);
    // The same list is passed again, so build must also clear the shakes left from the first pass.
    world.step();
    builder.build(world, list);
    EXPECT_TRUE(list.shakes.empty()) << "once, as it goes off";
}

TEST(Rumble, KeepsTheStrongestRequestUntilTaken) {
    World world;
    Rumble& r = Rumble::of(world);
    EXPECT_FALSE(r.take());
    r.request(0.2f, 0.2f, 0.1f);
    r.request(0.9f, 2.0f, 0.2f);
    r.request(0.1f, 0.1f, 0.5f);
    // Each motor keeps its own maximum: low is 0.9, and high is 2.0 limited to 1.0.
    const auto taken = r.take();
    ASSERT_TRUE(taken);
    EXPECT_FLOAT_EQ(taken->low, 0.9f);
    EXPECT_FLOAT_EQ(taken->high, 1.0f);
    EXPECT_FALSE(r.take());
}

}  // namespace
