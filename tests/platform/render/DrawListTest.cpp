/*
 * Checks how a world of mesh renderers becomes a list of draw instances grouped by primitive
 * shape. Each test sets up objects, and often models parsed from inline JSON, then steps the
 * world, builds the list and looks at the matrices, colours and counts in it. The world has to
 * step before the build, so that motions and effects are drawn at the new time. One list is
 * refilled by each build, so a reference to it shows the latest frame, not the one it was taken
 * from.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

// A bad text fails the test with the parser's message but still yields an empty model, so the
// caller never dereferences an empty result.
Model modelFrom(const std::string& text) {
    std::string error;
    auto m = Model::parse(text, "test.json", &error);
    EXPECT_TRUE(m) << error;
    return m ? *m : Model{};
}

// A world, a model library and a builder drawing it frame by frame.
struct DrawFixture : ::testing::Test {
    World world;
    ModelLibrary models;
    // Members are initialised in declaration order, so models must stay above builder. Tests add
    // models after this point and still see them drawn, so builder has to work on this very
    // library.
    DrawListBuilder builder{models};
    DrawList list;

    MeshRenderer& look(const std::string& name, const std::string& mesh, Vec3 at = {}) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        return r;
    }
    // One frame, then the draw list of it.
    const DrawList& frame() {
        // Every call moves time on by one step, so a test that calls this twice has also let
        // motions and effects run further.
        world.step();
        builder.build(world, list);
        return list;
    }
};

// One visible plane stands among three renderers hidden in different ways: a disabled component,
// an inactive object and an inactive parent.
TEST_F(DrawFixture, DrawsShownRenderersWhereTheyStand) {
    MeshRenderer& ground = look("Ground", "plane", {0, -1, 0});
    ground.gameObject().transform().setLocalScale({10, 1, 20});
    ground.color = {0.2f, 0.6f, 0.2f, 1};
    ground.texture = "checker";
    ground.textureOffset = {0.5f, 0.25f};
    MeshRenderer& off = look("Switched off", "box");
    off.setEnabled(false);
    look("Hidden", "sphere").gameObject().setActive(false);
    GameObject& parent = world.createObject("Parent");
    parent.setActive(false);
    // The child itself stays active; only its parent hides it.
    GameObject& child = world.createObject("Child of hidden", &parent.transform());
    child.addComponent<MeshRenderer>().mesh = "box";

    const DrawList& l = frame();
    // The total over all shapes proves that the other three left nothing behind, not even under
    // another shape.
    EXPECT_EQ(l.size(), 1u);
    ASSERT_EQ(l.of(Primitive::Plane).size(), 1u);
    const DrawInstance& d = l.of(Primitive::Plane)[0];
    // The plane's corner is scaled by (10, 1, 20) and then moved: (0.5, 0, 0.5) becomes (5, 0,
    // 10), then (5, -1, 10).
    EXPECT_EQ(d.model.transformPoint({0.5f, 0, 0.5f}), (Vec3{5, -1, 10}));
    EXPECT_EQ(d.color, ground.color);
    EXPECT_EQ(d.pattern, SurfacePattern::Checker);
    EXPECT_EQ(d.textureOffset, (Vec2{0.5f, 0.25f}));
    EXPECT_FALSE(d.glow);
}

// A name that can't be resolved still draws something visible, and is reported once per name
// rather than per renderer or frame: 'spaceship' is used by two renderers over three frames and
// logs one line.
TEST_F(DrawFixture, UnknownMeshesAndPatternsAreBoxesWithOneWarningEach) {
    LogCapture log;
    look("A", "spaceship");
    look("B", "spaceship").texture = "plaid";
    look("C", "fx_confetti");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame().of(Primitive::Box).size(), 3u);
    }
    EXPECT_EQ(log.count("no model 'spaceship' (data/models/spaceship.json); drawn as a box"), 1);
    EXPECT_EQ(log.count("no surface pattern 'plaid'"), 1);
    EXPECT_EQ(log.count("no effect 'fx_confetti'; drawn as a box"), 1);
    // The total rules out further warnings with other wording.
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
}

TEST_F(DrawFixture, ModelPartsAreTintedAndGlow) {
    models.add("lamp", modelFrom(R"({"parts": [
        {"shape": "cylinder", "pos": [0, 1, 0], "color": [0.5, 0.5, 1], "tint": true},
        {"shape": "sphere", "pos": [0, 2, 0], "color": [1, 0.9, 0.5], "glow": true}]})"));
    MeshRenderer& r = look("Lamp", "lamp", {3, 0, 0});
    r.color = {1, 0.5f, 0, 1};
    const DrawList& l = frame();
    ASSERT_EQ(l.of(Primitive::Cylinder).size(), 1u);
    ASSERT_EQ(l.of(Primitive::Sphere).size(), 1u);
    // Tint multiplies the part's colour by the renderer's, channel by channel: (0.5, 0.5, 1) times
    // (1, 0.5, 0) gives (0.5, 0.25, 0).
    EXPECT_EQ(l.of(Primitive::Cylinder)[0].color, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(l.of(Primitive::Cylinder)[0].model.origin(), (Vec3{3, 1, 0}));
    EXPECT_EQ(l.of(Primitive::Sphere)[0].color, (Color{1, 0.9f, 0.5f, 1}));  // not tinted
    EXPECT_TRUE(l.of(Primitive::Sphere)[0].glow);
}

TEST_F(DrawFixture, BurstEffectsPlayOnceAndRestartWhenShownAgain) {
    MeshRenderer& blast = look("Blast", "fx_blast");
    EXPECT_GT(frame().size(), 0u);
    world.advanceSeconds(2);  // past the burst
    EXPECT_EQ(frame().size(), 0u);
    blast.gameObject().setActive(false);
    // This build happens while the effect is hidden, the easier case: the builder gets a frame in
    // which the renderer is absent.
    frame();
    blast.gameObject().setActive(true);
    EXPECT_GT(frame().size(), 0u);
    // Hidden and shown again between two drawn frames (a pooled effect reused at once).
    world.advanceSeconds(2);
    EXPECT_EQ(frame().size(), 0u);
    // With no build between these two calls, a builder that only noticed missing renderers would
    // take the effect as still finished and draw nothing.
    blast.gameObject().setActive(false);
    blast.gameObject().setActive(true);
    EXPECT_GT(frame().size(), 0u);
    // An empty list would pass this loop, so the count is checked first.
    for (const auto& shape : list.byShape)
        for (const DrawInstance& d : shape) EXPECT_TRUE(d.glow);
}

// A switch's placeholder unfolds from nothing each time it is shown, with its effect, and
// a dead body topples once and then lies still.
TEST_F(DrawFixture, ShownMotionsAndEffectsPlayFromEachShowing) {
    models.add("morph", modelFrom(R"({"parts": [
        {"shape": "box", "pos": [0, 1, 0], "size": [2, 2, 2],
         "motion": {"kind": "unfold", "axis": [0, 1, 0], "amount": 90, "rate": 2,
                    "driver": "shown"}}], "effects": ["fx_sparks"]})"));
    // The modelled pose is the end of the fall: the capsule lies along z with its far end at z 1
    // and height 0. Turning it by -90° about x lifts that end to height 1, which is where the fall
    // begins.
    models.add("body", modelFrom(R"({"parts": [
        {"shape": "capsule", "pos": [0, 0, 0.5], "rot": [90, 0, 0], "pivot": [0, 0, -0.5],
         "motion": {"kind": "fall", "axis": [1, 0, 0], "amount": -90, "rate": 1,
                    "driver": "shown"}}]})"));
    MeshRenderer& morph = look("Morph", "morph");
    look("Body", "body", {10, 0, 0});
    // The matrix's first column is where the box's x axis ends up, so its length is the drawn
    // width whatever the rotation. Both lambdas read the list without stepping, so they measure
    // the same frame.
    auto boxSize = [&] {
        const DrawInstance& d = list.of(Primitive::Box)[0];
        return Vec3{d.model.at(0, 0), d.model.at(1, 0), d.model.at(2, 0)}.magnitude();
    };
    auto bodyTop = [&] {
        const DrawInstance& d = list.of(Primitive::Capsule)[0];
        return d.model.transformPoint({0, 0.5f, 0}).y;
    };
    frame();
    // The bounds are loose because the first drawn frame may already be slightly into the motion.
    EXPECT_LT(boxSize(), 0.2f) << "folded away when shown";
    EXPECT_GT(list.of(Primitive::Sphere).size(), 0u) << "the effect's flash";
    EXPECT_NEAR(bodyTop(), 1.0f, 0.05f) << "the body stands at first";
    world.advanceSeconds(1.5f);
    frame();
    EXPECT_NEAR(boxSize(), 2.0f, 1e-3f) << "unfolded to its size";
    EXPECT_EQ(list.of(Primitive::Sphere).size(), 0u) << "the sparks are over";
    EXPECT_NEAR(bodyTop(), 0.0f, 0.05f) << "the body lies on the ground";
    morph.gameObject().setActive(false);
    morph.gameObject().setActive(true);
    frame();
    EXPECT_LT(boxSize(), 0.2f) << "folded again when shown again";
}

TEST_F(DrawFixture, MoveMotionsFollowGroundSpeed) {
    models.add("walker", modelFrom(R"({"parts": [
        {"shape": "box", "pos": [0, 1, 0], "pivot": [0, 0.5, 0],
         "motion": {"kind": "swing", "axis": [1, 0, 0], "amount": 40, "rate": 1,
                    "driver": "move"}}]})"));
    MeshRenderer& r = look("Walker", "walker");
    // Each call draws a new frame, so the loops below advance time just by asking for the leg.
    auto legAt = [&] { return frame().of(Primitive::Box)[0].model.origin(); };
    for (int i = 0; i < 30; ++i) EXPECT_EQ(legAt(), (Vec3{0, 1, 0})) << "standing still";

    // Walking at 5 m/s along x: the leg swings once the speed builds up.
    Transform& t = r.transform();
    bool swung = false;
    for (int i = 0; i < 60; ++i) {
        // Steps are a sixtieth of a second, so 5/60 m per frame makes 5 m/s.
        t.setPosition(t.position() + Vec3{5.0f / 60, 0, 0});
        const Vec3 leg = legAt() - t.position();
        // The centre hangs 0.5 m below its pivot, so 0.1 m of z needs a swing of about 11.5° out
        // of the 40° allowed. A swing keeps passing through zero, so one frame beyond the limit
        // anywhere in the second is enough.
        if (std::abs(leg.z) > 0.1f) swung = true;
    }
    EXPECT_TRUE(swung);
}

// The animator sits on the parent and the renderer on the child, so the builder has to search
// upwards to find the parameter.
TEST_F(DrawFixture, ParameterMotionsReadTheNearestAnimator) {
    models.add("fan", modelFrom(R"({"parts": [
        {"shape": "box", "pos": [1, 0, 0], "pivot": [-1, 0, 0],
         "motion": {"kind": "spin", "axis": [0, 1, 0], "rate": 1, "driver": "param:Power"}}]})"));
    GameObject& root = world.createObject("Machine");
    auto& animator = root.addComponent<Animator>();
    std::string error;
    auto controller = AnimatorController::fromJson(
        nlohmann::json::parse(R"({"parameters": [{"name": "Power", "type": "Float"}],
            "clips": [{"name": "idle", "length": 1}],
            "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "idle"}]}]})"),
        &error);
    ASSERT_TRUE(controller) << error;
    animator.setController(std::make_shared<const AnimatorController>(*controller));
    GameObject& model = world.createObject("Model", &root.transform());
    model.addComponent<MeshRenderer>().mesh = "fan";

    auto blade = [&] { return frame().of(Primitive::Box)[0].model.origin(); };
    EXPECT_EQ(blade(), (Vec3{1, 0, 0}));
    EXPECT_EQ(blade(), (Vec3{1, 0, 0})) << "no power, no turn";
    animator.setFloat("Power", 1);
    // A quarter second at one turn a second: a quarter turn.
    Vec3 at;
    // Only frames with power may count. If the two idle frames above were included, the blade
    // would have made 17/60 of a turn, about 102°, and x would be near -0.21 instead of 0.
    for (int i = 0; i < 15; ++i) at = blade();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    // Either direction of spin is accepted here; the sign is pinned down by the pose tests.
    EXPECT_NEAR(std::abs(at.z), 1, 1e-3f);
}

}  // namespace
