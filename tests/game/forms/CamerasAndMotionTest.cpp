// Cameras and ambient motion: the smooth follow camera, the shaker, the sine animator, the
// scrolling water, the turning sky and the self-destroying effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/forms/CamStats.h"
#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/DestroyAfterSpecificTime.h"
#include "game/forms/DestroyDelayed.h"
#include "game/forms/DisableMouseEditorRFPS.h"
#include "game/forms/DrawGizmos.h"
#include "game/forms/ShakeObject.h"
#include "game/forms/SmoothSineMovement.h"
#include "game/forms/WaterMover.h"
#include "game/forms/WeatherFeels.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::Axis;
using game::SineMovement;

constexpr float kPi = engine::mathf::kPi;

// The tolerance applies to each axis by itself, not to the distance between the two points.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct MotionWorld {
    // The member world already exists when this body runs, so the types are registered after it is
    // built but before anything is spawned into it.
    MotionWorld() { game::registerGameTypes(); }
    engine::World world;

    // Hidden while it is set up, then shown, as a loaded scene object would be.
    template <class T, class Setup>
    T& spawn(std::string name, Vec3 position, Setup setup) {
        GameObject& o = world.createObject(std::move(name));
        // Components must not be enabled until setup has filled in their fields, since some of
        // them look up their target or renderer at that moment.
        o.setActive(false);
        o.transform().setPosition(position);
        T& c = o.addComponent<T>();
        setup(o, c);
        o.setActive(true);
        return c;
    }
};

// --- Follow camera ------------------------------------------------------------------------

struct FollowRig {
    // Owns everything the pointers below refer to, so they are good for as long as the rig exists.
    MotionWorld w;
    GameObject* target = nullptr;
    game::CamStats* stats = nullptr;
    game::CameraSmoothFollow* cam = nullptr;

    explicit FollowRig(bool behind = true, bool smooth = true) {
        target = &w.world.createObject("Form");
        stats = &target->addComponent<game::CamStats>();
        stats->distance = 4;
        stats->height = 2;
        stats->heightDamping = 5;
        // Deliberately different from the camera's own rotation damping of 10, so a test can tell
        // whether this value was copied over.
        stats->rotationDamping = 1;
        cam = &w.spawn<game::CameraSmoothFollow>(
            "Camera", {10, 10, 10}, [&](GameObject&, game::CameraSmoothFollow& c) {
                // Set while the camera is still hidden, because the stats are looked up on the
                // target when the camera is enabled.
                c.target = engine::Ref<engine::Transform>(&target->transform());
                c.followBehind = behind;
                c.smoothRotation = smooth;
            });
    }
    engine::Transform& camera() { return cam->transform(); }
};

TEST(CameraSmoothFollow, TakesDistanceHeightAndHeightDampingFromTheTargetsStatsButNotRotation) {
    FollowRig r;
    EXPECT_EQ(r.cam->followStats.get(), r.stats);
    EXPECT_FLOAT_EQ(r.cam->distance, 4);
    EXPECT_FLOAT_EQ(r.cam->height, 2);
    EXPECT_FLOAT_EQ(r.cam->damping, 5);
    // Still the camera's own value. The 1 in the stats is not taken over, while the stats'
    // heightDamping ends up in damping.
    EXPECT_FLOAT_EQ(r.cam->rotationDamping, 10);
}

TEST(CameraSmoothFollow, SettlesBehindOrInFrontOfTheTargetLookingAtIt) {
    struct Case {
        bool behind;
        Vec3 rest;
    };
    // An unturned target faces +z, so with distance 4 and height 2 the camera rests at z -4 behind
    // it or at z 4 in front of it, both at y 2.
    for (const Case& c : {Case{true, {0, 2, -4}}, Case{false, {0, 2, 4}}}) {
        FollowRig r(c.behind);
        // Each 0.02 s physics step covers a tenth of the remaining way, so after some 250 steps
        // nothing measurable is left of the start at {10, 10, 10}.
        r.w.world.advanceSeconds(5);
        expectNear(r.camera().position(), c.rest, 1e-2f);
        // The target stands at the origin, so the direction to it is the negated camera position.
        const Vec3 toTarget = (Vec3::zero() - r.camera().position()).normalized();
        expectNear(r.camera().forward(), toTarget, 1e-2f);
    }
}

TEST(CameraSmoothFollow, FollowsTheTargetsTurnInItsLocalFrame) {
    FollowRig r;
    r.target->transform().setPosition({5, 0, 0});
    r.target->transform().setEulerAngles({0, 90, 0});  // facing +x: behind is -x
    r.w.world.advanceSeconds(5);
    // From x 5, four units back along -x gives x 1, and the height of 2 is added on top.
    expectNear(r.camera().position(), {1, 2, 0}, 1e-2f);
}

TEST(CameraSmoothFollow, PositionEasesByFrameTimeTimesDampingPerPhysicsStep) {
    FollowRig r;
    // Advance until exactly one physics step has run, then compare with one interpolation.
    const Vec3 start = r.camera().position();
    while (r.camera().position() == start) r.w.world.step();
    const Vec3 wanted{0, 2, -4};
    // The factor is 0.02 * 5 = 0.1, so one step from {10, 10, 10} towards {0, 2, -4} lands on {9,
    // 9.2, 8.6}. A second step would already break the tight tolerance, which is why the loop
    // above stops at the first change.
    expectNear(r.camera().position(), start + (wanted - start) * (0.02f * 5), 1e-4f);
}

TEST(CameraSmoothFollow, WithoutSmoothRotationLooksStraightAtTheTargetAtOnce) {
    FollowRig r(true, false);
    const Vec3 start = r.camera().position();
    while (r.camera().position() == start) r.w.world.step();
    const Vec3 toTarget = (Vec3::zero() - r.camera().position()).normalized();
    // The position has made just one step of its easing, yet the view already points at the
    // target; with smooth rotation it would still be turning.
    expectNear(r.camera().forward(), toTarget, 1e-4f);
}

// The wall's face is at z = -1.9: the camera stops short of it by its own radius, measured
// from the edge of the ball that meets the wall first, so its near plane stays clear.
TEST(CameraSmoothFollow, AWallOnTheDefaultLayerPullsTheCameraInButOtherLayersDoNot) {
    struct Case {
        int layer;
        float z;
    };
    // The wall is the same in both cases and just its layer changes. On layer 8 the camera passes
    // it and reaches the full distance at z -4.
    for (const Case& c : {Case{0, -1.43f}, Case{8, -4.0f}}) {
        FollowRig r;
        GameObject& wall = r.w.world.createObject("Wall");
        wall.setLayer(c.layer);
        wall.transform().setPosition({0, 1, -2});
        wall.addComponent<engine::BoxCollider>().setSize({10, 10, 0.2f});
        r.w.world.advanceSeconds(3);
        EXPECT_NEAR(r.camera().position().z, c.z, 2e-2f) << "layer " << c.layer;
    }
}

// A pole just beside the line from the target to the camera would cut into the view of a
// camera that only checked that line; the ball around the camera meets it.
TEST(CameraSmoothFollow, APoleBesideTheLineOfSightStillPullsTheCameraIn) {
    FollowRig r;
    GameObject& pole = r.w.world.createObject("Pole");
    pole.transform().setPosition({0.3f, 1, -3});
    pole.addComponent<engine::BoxCollider>().setSize({0.2f, 4, 0.2f});
    r.w.world.advanceSeconds(3);
    // The pole covers x 0.2 to 0.4 and z -3.1 to -2.9, while the line of sight runs along x 0. The
    // camera has to end nearer than the pole's front face at -2.9.
    EXPECT_GT(r.camera().position().z, -3.0f + 0.1f);
}

// A flyer banks hard: the view stays level instead of rolling with it.
TEST(CameraSmoothFollow, ABankingTargetDoesNotRollTheView) {
    FollowRig r;
    r.target->transform().setEulerAngles({0, 0, 60});
    r.w.world.advanceSeconds(3);
    // A level view has a horizontal right axis, so its y is 0. The check on the up axis rules out
    // a view that is level but upside down.
    EXPECT_NEAR(r.camera().right().y, 0.0f, 1e-3f);
    EXPECT_GT(r.camera().up().y, 0.5f);
}

TEST(CameraSmoothFollow, WithoutTargetOrStatsItKeepsItsOwnFramingAndStaysPut) {
    MotionWorld w;
    auto& cam = w.spawn<game::CameraSmoothFollow>("Camera", {1, 2, 3},
                                                  [](GameObject&, game::CameraSmoothFollow&) {});
    w.world.advanceSeconds(1);
    // Without a target there is nothing to follow, so the camera stays where it was placed.
    expectNear(cam.transform().position(), {1, 2, 3});

    GameObject& bare = w.world.createObject("Bare");
    cam.target = engine::Ref<engine::Transform>(&bare.transform());
    // The target was assigned after the camera had been enabled, so it is switched off and on to
    // run the lookup of the stats again, this time on an object that has none.
    cam.setEnabled(false);
    cam.setEnabled(true);
    EXPECT_EQ(cam.followStats.get(), nullptr);
    EXPECT_FLOAT_EQ(cam.distance, 3);
    EXPECT_FLOAT_EQ(cam.height, 3);
    w.world.advanceSeconds(5);
    // Without stats the camera's own distance and height of 3 apply, which puts it at {0, 3, -3}
    // from a target at the origin.
    expectNear(cam.transform().position(), {0, 3, -3}, 1e-2f);
}

// --- Shaker -------------------------------------------------------------------------------

TEST(ShakeObject, ShakeCameraSetsPowerAndDuration) {
    MotionWorld w;
    auto& s = w.spawn<game::ShakeObject>("Cam", {}, [](GameObject&, game::ShakeObject&) {});
    s.ShakeCamera(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(s.shakeAmount, 0.5f);
    EXPECT_FLOAT_EQ(s.shakeTimer, 2.0f);
}

TEST(ShakeObject, JittersAcrossXAndYWithinTheRadiusUntilTheTimerRunsOutThenStays) {
    MotionWorld w;
    // The z of 7 is there to show that shaking leaves the depth alone.
    auto& s = w.spawn<game::ShakeObject>(
        "Cam", {0, 0, 7}, [](GameObject&, game::ShakeObject& c) { c.ShakeCamera(0.5f, 0.25f); });
    engine::Transform& t = s.transform();
    Vec3 previous = t.position();
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
        w.world.step();
        const Vec3 p = t.position();
        EXPECT_FLOAT_EQ(p.z, 7);
        // The bound holds from one frame to the next, not from the starting point, because each
        // offset is added to where the object already is. The small extra allows for float
        // rounding.
        EXPECT_LE(Vec3::distance(p, previous), 0.5f + 1e-5f);
        if (p != previous) ++moved;
        previous = p;
    }
    // 0.25 s of 1/60 s frames: about 15 frames of shaking, then nothing.
    EXPECT_GE(moved, 14);
    EXPECT_LE(moved, 16);
    // The timer is not clamped: the last frame of shaking carries it below zero.
    EXPECT_LT(s.shakeTimer, 0);
    const Vec3 after = t.position();
    // Ten more frames after the timer has run out must leave the position exactly as it was.
    w.world.advanceFrames(10);
    EXPECT_EQ(t.position(), after);
    // The offsets accumulate: the object is not returned to where it started.
    EXPECT_NE(after, (Vec3{0, 0, 7}));
}

// --- Sine animator ------------------------------------------------------------------------

TEST(SineMovementAnimator, SinSpeedFollowsTheWaveFormula) {
    // Built on its own, outside a world, since the formula is handed all it needs as arguments.
    game::SmoothSineMovement m;
    struct Case {
        float t, amplitude, frequency, x, expected;
    };
    // The rows fit amplitude * 2π / frequency * sin(2π * (t + x) / frequency), so frequency acts
    // as the length of a wave in seconds. With amplitude 3 and frequency 1 the peak is 3 * 2π at t
    // 0.25; with frequency 2 a phase of 0.5 does the same as half a second of time.
    const std::vector<Case> cases = {
        {0.5f, 1, 2, 0, kPi},              // quarter period of a 2 s wave: the peak 2π/2
        {0, 1, 2, 0, 0},                   // start of the wave
        {1.5f, 1, 2, 0, -kPi},             // three quarters: the trough
        {0, 1, 2, 0.5f, kPi},              // the phase shifts the wave
        {0.25f, 3, 1, 0, 6.2831855f * 3},  // amplitude scales the peak
        {0.7f, 1, 0, 0, 0},                // zero frequency stands still instead of NaN
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(m.sinSpeed(c.t, c.amplitude, c.frequency, c.x), c.expected, 1e-4f)
            << "t=" << c.t << " a=" << c.amplitude << " f=" << c.frequency << " x=" << c.x;
    }
}

struct SineRig {
    MotionWorld w;
    game::SmoothSineMovement* sine = nullptr;
    // No two components are equal, so a test notices when the wrong axis is moved or restored.
    Vec3 rest{1, 2, 3};

    explicit SineRig(std::vector<SineMovement> movements, Vec3 euler = {}) {
        sine = &w.spawn<game::SmoothSineMovement>("Float", rest,
                                                  [&](GameObject& o, game::SmoothSineMovement& s) {
                                                      // The rotation is set before the object is shown and
                                                      // runs its first frame, so it becomes part of the
                                                      // captured rest pose.
                                                      o.transform().setEulerAngles(euler);
                                                      s.movements = std::move(movements);
                                                  });
        w.world.step();  // the first frame captures the rest pose and sets the start time
    }
    engine::Transform& t() { return sine->transform(); }
};

// The default floor of -1000 lies far below the lowest value of this wave, -π, so nothing is
// clipped unless a test passes its own floor.
SineMovement wave(Axis axis, bool absolute, bool infinite = false, float min = -1000) {
    SineMovement m;
    m.axis = axis;
    m.amplitude = 1;
    m.frequency = 2;
    m.absolute = absolute;
    m.infinite = infinite;
    m.min = min;
    return m;
}

TEST(SineMovementAnimator, CapturesTheRestPoseBeforeItsFirstFrame) {
    // The movement list is empty, so the pose is still exactly the one that was captured, and the
    // capture is seen not to depend on having movements.
    SineRig r({}, {0, 30, 0});
    EXPECT_FLOAT_EQ(r.sine->posX, 1);
    EXPECT_FLOAT_EQ(r.sine->posY, 2);
    EXPECT_FLOAT_EQ(r.sine->posZ, 3);
    EXPECT_NEAR(r.sine->rotY, 30, 1e-3f);
    EXPECT_FLOAT_EQ(r.sine->scaleX, 1);
    EXPECT_FALSE(r.sine->dirty);
    // The waves count their time from bias, so it has to equal the clock at the frame that made
    // the capture.
    EXPECT_FLOAT_EQ(r.sine->bias, r.w.world.time().time());
}

TEST(SineMovementAnimator, AbsoluteEntriesSetTheirComponentToRestPlusTheWave) {
    struct Case {
        float seconds;
        bool infinite;
        float min;
        float expectedOffset;
    };
    const std::vector<Case> cases = {
        {0.5f, false, -1000, kPi},   // the peak a quarter period after start
        {1.5f, false, -1000, -kPi},  // the trough
        {1.5f, false, 0, 0},         // a floor of 0 clips the negative half-wave
        {1.5f, true, -1000, kPi},    // infinite folds the trough up
    };
    for (const Case& c : cases) {
        SineRig r({wave(Axis::POSITION_Y, true, c.infinite, c.min)});
        // Frames last 1/60 s, so 0.5 s is 30 frames and 1.5 s is 90. Rounding keeps a product just
        // under a whole number from losing a frame.
        r.w.world.advanceFrames(static_cast<int>(std::lround(c.seconds * 60)));
        // For the folded trough at 1.5 s the offset is |-π|, so y becomes 2 + 3.1416 = 5.1416.
        // With the floor at 0 the same moment leaves y at its rest value of 2.
        expectNear(r.t().position(), {1, 2 + c.expectedOffset, 3}, 2e-3f);
    }
}

TEST(SineMovementAnimator, AbsoluteRotationAndScaleUseTheirRestValues) {
    SineRig r({wave(Axis::ROTATION_Y, true), wave(Axis::SCALE_Z, true)}, {0, 30, 0});
    // Thirty frames are half a second, a quarter of the 2 s wave, so both entries stand at their
    // peak of π. One adds it to 30 degrees, the other to a scale of 1.
    r.w.world.advanceFrames(30);
    EXPECT_NEAR(r.t().eulerAngles().y, 30 + kPi, 2e-3f);
    expectNear(r.t().localScale(), {1, 1, 1 + kPi}, 2e-3f);
    expectNear(r.t().position(), r.rest);
}

TEST(SineMovementAnimator, RelativeEntriesStepEveryFrameInTheLocalFrame) {
    // A zero amplitude with a floor of 1 gives a constant step of 1.
    auto step = [](Axis axis) {
        SineMovement m;
        m.axis = axis;
        m.frequency = 2;
        // The wave itself is 0 throughout, and the floor raises it to 1, so the result does not
        // depend on the clock.
        m.min = 1;
        return m;
    };
    SineRig moveZ({step(Axis::POSITION_Z)}, {0, 90, 0});  // local z is world +x
    // Read after the rig has already run a frame, and compared as a difference, so it does not
    // matter whether that first frame made a step.
    const Vec3 p0 = moveZ.t().position();
    moveZ.w.world.advanceFrames(10);
    // Ten frames of one unit each along local z, which the 90 degree turn points at world +x.
    // Steps along world z would fail here.
    expectNear(moveZ.t().position(), p0 + Vec3{10, 0, 0});

    SineRig turn({step(Axis::ROTATION_Y)});
    const float y0 = turn.t().eulerAngles().y;
    turn.w.world.advanceFrames(10);
    EXPECT_NEAR(turn.t().eulerAngles().y, y0 + 10, 1e-3f);

    SineRig grow({step(Axis::SCALE_X)});
    const float s0 = grow.t().localScale().x;
    grow.w.world.advanceFrames(10);
    EXPECT_NEAR(grow.t().localScale().x, s0 + 10, 1e-4f);
}

TEST(SineMovementAnimator, NoneDoesNothingAndDirtyPutsTheObjectBackToRest) {
    // One absolute and one relative entry, because the two kinds are applied in different ways and
    // NONE has to be skipped by both.
    SineRig r({wave(Axis::NONE, true), wave(Axis::NONE, false)});
    r.w.world.advanceFrames(20);
    expectNear(r.t().position(), r.rest);

    r.t().setPosition({9, 9, 9});
    r.t().setLocalScale({2, 2, 2});
    // Asks for a reset: the next frame puts the rest pose back, clears the flag and starts the
    // waves again from the current time.
    r.sine->dirty = true;
    r.w.world.step();
    expectNear(r.t().position(), r.rest);
    expectNear(r.t().localScale(), Vec3::one());
    EXPECT_FALSE(r.sine->dirty);
    EXPECT_FLOAT_EQ(r.sine->bias, r.w.world.time().time());
}

// --- Water, sky ---------------------------------------------------------------------------

TEST(WaterMover, ScrollsTheTextureByThreeQuartersAndAHalfInTenSeconds) {
    MotionWorld w;
    auto& water = w.spawn<game::WaterMover>("Water", {}, [](GameObject& o, game::WaterMover&) {
        o.addComponent<engine::MeshRenderer>();
    });
    auto* renderer = water.getComponent<engine::MeshRenderer>();
    // The renderer was added after the mover but before the object was shown, so finding it means
    // the lookup waits until the object is activated.
    EXPECT_EQ(water.Mat.get(), renderer);
    w.world.advanceSeconds(10);
    // The offsets grow by 0.075 and 0.05 a second, which makes 0.75 and 0.5 after ten seconds. The
    // renderer's own texture offset has to show the same numbers.
    EXPECT_NEAR(water.x, 0.75f, 1e-3f);
    EXPECT_NEAR(water.y, 0.5f, 1e-3f);
    EXPECT_NEAR(renderer->textureOffset.x, 0.75f, 1e-3f);
    EXPECT_NEAR(renderer->textureOffset.y, 0.5f, 1e-3f);
}

TEST(WaterMover, WithoutAMeshRendererTheOffsetsStillAdvance) {
    MotionWorld w;
    auto& water = w.spawn<game::WaterMover>("Water", {}, [](GameObject&, game::WaterMover&) {});
    w.world.advanceSeconds(1);
    EXPECT_EQ(water.Mat.get(), nullptr);
    // One second at the same rate of 0.075. A missing renderer just leaves nothing to write the
    // offset to.
    EXPECT_NEAR(water.x, 0.075f, 1e-4f);
}

TEST(WeatherFeels, TurnsTheSkyByTimeSinceStartTimesTheMultiplier) {
    MotionWorld w;
    w.spawn<game::WeatherFeels>(
        "Weather", {}, [](GameObject&, game::WeatherFeels& c) { c.SkyMoveSpeedMultiplier = 3; });
    w.world.advanceSeconds(2);
    const engine::Material& sky = engine::Material::sky(w.world);
    // The sky belongs to the world, so it is read from there and not from the component. The angle
    // is the clock times 3.
    EXPECT_NEAR(sky.getFloat("_Rotation"), w.world.time().time() * 3, 1e-4f);
    // Two seconds times 3 gives 6. This fixed number would catch a clock that never moved, which
    // the comparison above would let through.
    EXPECT_NEAR(sky.getFloat("_Rotation"), 6, 0.1f);
}

// --- Self-destroying effects ----------------------------------------------------------------

TEST(DestroyAfterSpecificTime, RemovesItsObjectAfterTheTime) {
    MotionWorld w;
    auto& d = w.spawn<game::DestroyAfterSpecificTime>(
        "Blast", {}, [](GameObject&, game::DestroyAfterSpecificTime& c) { c.time = 1; });
    // A Ref turns null once its object is destroyed, whereas a plain pointer could not be asked.
    engine::Ref<GameObject> blast(&d.gameObject());
    w.world.advanceSeconds(0.9);
    EXPECT_NE(blast.get(), nullptr);
    // The two waits add up to 1.1 s, so the checks lie on either side of the 1 s limit with a
    // margin of several frames.
    w.world.advanceSeconds(0.2);
    EXPECT_EQ(blast.get(), nullptr);
}

TEST(DestroyDelayed, CountsFromTheMomentItIsEnabled) {
    MotionWorld w;
    GameObject& o = w.world.createObject("Spark");
    o.setActive(false);
    o.addComponent<game::DestroyDelayed>().destroyTime = 0.5f;
    engine::Ref<GameObject> spark(&o);
    w.world.advanceSeconds(2);
    EXPECT_NE(spark.get(), nullptr);  // never enabled: nothing scheduled
    o.setActive(true);
    // The two seconds spent hidden do not count. At 0.4 s after showing the object remains, and at
    // 0.6 s it is past its 0.5 s and gone.
    w.world.advanceSeconds(0.4);
    EXPECT_NE(spark.get(), nullptr);
    w.world.advanceSeconds(0.2);
    EXPECT_EQ(spark.get(), nullptr);
}

TEST(CameraEditorHelpers, DrawGizmosAndDisableMouseEditorRFPSDoNothingAtRunTime) {
    MotionWorld w;
    GameObject& o = w.world.createObject("Marker");
    auto& g = o.addComponent<game::DrawGizmos>();
    o.addComponent<game::DisableMouseEditorRFPS>();
    EXPECT_EQ(g.color, engine::Color::green());
    EXPECT_FLOAT_EQ(g.size, 1);
    w.world.advanceFrames(10);
    // Ten frames with both helpers attached leave the object where it was created.
    expectNear(o.transform().position(), Vec3::zero());
}

}  // namespace
