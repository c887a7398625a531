/*
 * Checks the path of a model from JSON text to placed parts: parsing with its error messages,
 * posing, and loading a directory into a library. The pose tests pass a callback that supplies
 * drive and clock for a motion, so each expected position can be worked out by hand without a
 * world or running time. Loading reuses the parser, and its errors must carry the name of the file
 * at fault.
 */
#include "platform/render/Model.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// For texts meant to be valid. A parse error fails the test with its message, and the empty model
// returned keeps the caller from dereferencing nothing.
Model parsed(const std::string& text) {
    std::string error;
    auto model = Model::parse(text, "test.json", &error);
    EXPECT_TRUE(model) << error;
    return model ? *model : Model{};
}

// Drive 0 and clock 0: the sample for a part at rest, also used where a model has no motion at
// all.
MotionSample still(const ModelMotion&) {
    return {0, 0};
}

// Rotations go through floating-point trigonometry, so exact comparison would fail on values such
// as a cosine of 90° that is not quite zero.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Each text has one defect, so the message found can only come from the check under test. Parts
// are counted from 1 in messages, with the name in brackets when there is one.
TEST(ModelParse, BadFilesSayWhichFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{", "test.json: not valid JSON"},
        {"[]", "test.json: must hold a JSON object with \"parts\""},
        {"{\"parts\": {}}", "test.json: needs a list \"parts\""},
        {"{\"parts\": []}", "test.json: \"parts\" is empty"},
        {R"({"parts": [{"name": "a"}]})", "test.json: part 1 (a): needs a \"shape\""},
        {R"({"parts": [{"shape": "cube"}]})", "test.json: part 1: unknown shape 'cube'"},
        {R"({"parts": [{"shape": "box", "pos": [1, 2]}]})",
         "part 1: \"pos\" must be a list of 3 numbers"},
        {R"({"parts": [{"shape": "box", "size": [1, "2", 3]}]})",
         "part 1: \"size\" must be a number"},
        {R"({"parts": [{"shape": "box", "color": [1, 1]}]})",
         "\"color\" must be a list of 3 or 4 numbers"},
        {R"({"parts": [{"shape": "box", "tint": 1}]})", "\"tint\" must be true or false"},
        {R"({"parts": [{"shape": "box"}, {"name": "b", "shape": "box", "parent": "x"}]})",
         "part 2 (b): no part named 'x' for its parent"},
        {R"({"parts": [{"name": "a", "shape": "box"}, {"name": "a", "shape": "box"}]})",
         "part 2 (a): another part is already named 'a'"},
        {R"({"parts": [{"name": "a", "shape": "box", "parent": "b"},
                       {"name": "b", "shape": "box", "parent": "a"}]})",
         "part 1 (a): its parents form a loop"},
        {R"({"parts": [{"shape": "box", "motion": {"kind": "wiggle"}}]})",
         "unknown motion kind 'wiggle'"},
        {R"({"parts": [{"shape": "box", "motion": {"kind": "spin", "driver": "param:"}}]})",
         "unknown motion driver 'param:'"},
        {R"({"parts": [{"shape": "box", "motion": {"kind": "spin", "axis": [0, 0, 0]}}]})",
         "motion \"axis\" must not be zero"},
        {R"({"parts": [{"shape": "box", "texture": "marble"}]})", "unknown \"texture\" \"marble\""},
        {R"({"parts": [{"shape": "box"}], "effects": ["fx_nothing"]})",
         "unknown effect \"fx_nothing\" in \"effects\""},
        {R"({"parts": [{"shape": "box"}], "effects": "fx_morph"})",
         "\"effects\" must be a list of effect names"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Model::parse(c.text, "test.json", &error)) << c.text;
        // The expected text may be just a fragment, so it is searched for anywhere in the error.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
        // Searching backwards from position 0 can only match at the very start, so this demands
        // the file name as a prefix even where the fragment leaves it out.
        EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
    }
}

// The arm is listed before its torso on purpose: parsing must move the parent ahead, so that its
// placement can be known before the child needs it.
TEST(ModelParse, ReadsEveryFieldAndOrdersParentsFirst) {
    const Model m = parsed(R"({"parts": [
        {"name": "arm", "parent": "torso", "shape": "capsule", "pos": [1, 2, 3],
         "rot": [0, 90, 0], "size": [0.2, 0.8, 0.2], "pivot": [0, 0.4, 0],
         "color": [0.1, 0.2, 0.3, 0.5], "tint": true, "glow": true,
         "motion": {"kind": "bob", "axis": [0, 2, 0], "amount": 0.5, "rate": 2,
                    "phase": 0.25, "driver": "param:Speed"}},
        {"name": "torso", "shape": "box"}]})");
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[0].name, "torso");
    // -1 marks a part without a parent.
    EXPECT_EQ(m.parts[0].parent, -1);
    const ModelPart& arm = m.parts[1];
    // The parent is an index into the reordered list, not the position in the JSON, where the
    // torso came second.
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(arm.shape, Primitive::Capsule);
    EXPECT_EQ(arm.pos, (Vec3{1, 2, 3}));
    EXPECT_EQ(arm.pivot, (Vec3{0, 0.4f, 0}));
    EXPECT_FLOAT_EQ(arm.color.a, 0.5f);
    EXPECT_TRUE(arm.tint);
    EXPECT_TRUE(arm.glow);
    // Stops here if the motion is absent, as the lines below dereference it.
    ASSERT_TRUE(arm.motion);
    EXPECT_EQ(arm.motion->kind, ModelMotion::Kind::Bob);
    EXPECT_EQ(arm.motion->axis, (Vec3{0, 1, 0}));  // normalised
    EXPECT_EQ(arm.motion->driver, ModelMotion::Driver::Param);
    // The text after "param:" becomes the parameter's name, and the prefix alone selects the
    // driver.
    EXPECT_EQ(arm.motion->parameter, "Speed");
}

// A parent passes on its position and rotation but not its size, so resizing one part does not
// stretch or push away those attached to it.
TEST(ModelPose, SizeStaysWithThePartAndPlacementPassesToChildren) {
    const Model m = parsed(R"({"parts": [
        {"name": "body", "shape": "box", "pos": [0, 1, 0], "rot": [0, 90, 0], "size": [2, 2, 2]},
        {"name": "nose", "parent": "body", "shape": "box", "pos": [0, 0, 1]}]})");
    const auto pose = poseModel(m, still);
    // Size first, then rotation, then position: (0.5, 0, 0) doubles to (1, 0, 0), +90° about y
    // turns it to (0, 0, -1), and the move up gives (0, 1, -1).
    expectNear(pose[0].transformPoint({0.5f, 0, 0}), {0, 1, -1});  // rotated and doubled
    // The child sits 1 m ahead of the turned body (towards +x) and is not doubled.
    expectNear(pose[1].origin(), {1, 1, 0});
    // The nose inherits the turn, so its own z points along x: half a metre from (1, 1, 0) is x
    // 1.5. With the body's doubling it would reach x 3.
    expectNear(pose[1].transformPoint({0, 0, 0.5f}), {1.5f, 1, 0});
}

TEST(ModelPose, SwingTurnsAboutThePivotByDriveAndClock) {
    const Model m = parsed(R"({"parts": [
        {"shape": "box", "pos": [0, 1, 0], "pivot": [0, 0.5, 0],
         "motion": {"kind": "swing", "axis": [1, 0, 0], "amount": 90, "rate": 1}}]})");
    // At rest (drive 0) the part hangs as modelled.
    expectNear(poseModel(m, still)[0].origin(), {0, 1, 0});
    // A quarter cycle at full drive: +90° about x (which turns forward to down, so down to
    // back) at the pivot (0, 1.5, 0) lifts the centre behind the pivot.
    const auto swung = poseModel(m, [](const ModelMotion&) { return MotionSample{1, 0.25}; });
    expectNear(swung[0].origin(), {0, 1.5f, -0.5f});
    // Half drive swings half as far.
    const auto half = poseModel(m, [](const ModelMotion&) { return MotionSample{0.5f, 0.25}; });
    const float a = 45 * 3.14159265f / 180;
    // Drive scales the angle, not the distance: 0.5 of 90° is 45°. The centre stays 0.5 m from the
    // pivot, so it ends near (0, 1.146, -0.354).
    expectNear(half[0].origin(), {0, 1.5f - 0.5f * std::cos(a), -0.5f * std::sin(a)});
}

// All three parts get the same sample, full drive at a quarter cycle, where bob and pulse are at
// their peak.
TEST(ModelPose, SpinBobAndPulse) {
    const Model m = parsed(R"({"parts": [
        {"shape": "box", "pos": [1, 0, 0], "pivot": [-1, 0, 0],
         "motion": {"kind": "spin", "axis": [0, 1, 0], "rate": 1}},
        {"shape": "box", "motion": {"kind": "bob", "axis": [0, 1, 0], "amount": 2, "rate": 1}},
        {"shape": "box", "motion": {"kind": "pulse", "amount": 0.5, "rate": 1}}]})");
    const auto pose = poseModel(m, [](const ModelMotion&) { return MotionSample{1, 0.25}; });
    expectNear(pose[0].origin(), {0, 0, -1});  // a quarter turn about the origin
    // The bob's full amount of 2 along its axis.
    expectNear(pose[1].origin(), {0, 2, 0});
    // A pulse scales the part by 1 plus its amount, here 1.5, so the point at x 1 moves out to
    // 1.5.
    expectNear(pose[2].transformPoint({1, 0, 0}), {1.5f, 0, 0});
}

TEST(ModelLibrary, LoadsGoodFilesAndNamesTheBadOnes) {
    // The directory path below is a reference into this object, so it must live until the last
    // load.
    const testsupport::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before the library reads them.
    std::ofstream(dir / "crate.json") << R"({"parts": [{"shape": "box"}]})";
    std::ofstream(dir / "broken.json") << R"({"parts": [{"shape": "cube"}]})";
    std::ofstream(dir / "notes.txt") << "not a model";
    ModelLibrary library;
    std::vector<std::string> errors;
    // One bad file must not stop the rest from loading; it only adds an entry to errors.
    library.loadDirectory(dir, &errors);
    EXPECT_TRUE(library.find("crate"));
    EXPECT_FALSE(library.find("broken"));
    EXPECT_EQ(library.size(), 1u);
    // Exactly one error also shows that the text file was passed over silently rather than tried
    // as a model.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.json: part 1: unknown shape 'cube'"), std::string::npos)
        << errors[0];

    // Emptied so that the next count covers the second load alone.
    errors.clear();
    // A directory that does not exist is reported through the same list instead of throwing.
    library.loadDirectory(dir / "missing", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no model directory"), std::string::npos);
}

}  // namespace
