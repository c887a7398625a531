/*
 * Tests how an animator controller is read from JSON, from memory and from a file. One valid
 * document serves as the base: the first test reads each kind of part back from it, and the second
 * damages a copy in one place per case and looks for the message that locates the damage. The file
 * test then checks that the loader passes such messages on with the file's name in front.
 */
#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsTestSupport.h"

using namespace engine;
using nlohmann::json;

namespace {

// Builds a new document on each call, so a caller may alter its copy freely. It uses all four
// parameter types and leaves some optional keys out on purpose, such as the loop of "jump" and the
// weight of "Base", to let the tests see the defaults. Changing a name or an index here also
// changes the messages expected below.
json validController() {
    return json::parse(R"({
        "parameters": [
            {"name": "Jump", "type": "Trigger"},
            {"name": "Grounded", "type": "Bool", "default": true},
            {"name": "Speed", "type": "Float", "default": 0.5},
            {"name": "Weapon", "type": "Int", "default": 2}
        ],
        "clips": [
            {"name": "run", "length": 0.8, "loop": true, "events": [
                {"time": 0.2, "function": "FootStep"},
                {"time": 0.6, "function": "FootStep", "argument": 1},
                {"time": 0.7, "function": "Shout", "argument": "hup"},
                {"time": 0.8, "function": "Shake", "argument": 0.25}
            ]},
            {"name": "jump", "length": 0.5}
        ],
        "layers": [
            {"name": "Base", "defaultState": "Run",
             "states": [
                {"name": "Idle"},
                {"name": "Run", "clip": "run", "speed": 1.5, "speedParameter": "Speed"},
                {"name": "Jump", "clip": "jump"}
             ],
             "transitions": [
                {"from": "Run", "to": "Idle", "hasExitTime": true, "exitTime": 0.9,
                 "duration": 0.25,
                 "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
                {"from": "*", "to": "Jump", "canTransitionToSelf": true,
                 "conditions": [{"parameter": "Jump"}, {"parameter": "Grounded"}]}
             ]},
            {"name": "Arms", "defaultWeight": 0.5,
             "states": [{"name": "Aim"}, {"name": "Fire"}],
             "transitions": [
                {"from": "Aim", "to": "Fire",
                 "conditions": [{"parameter": "Weapon", "mode": "NotEqual", "threshold": 0}]}
             ]}
        ]
    })");
}

}  // namespace

TEST(AnimatorControllerTest, ReadsEveryPartOfTheJsonForm) {
    std::string error;
    auto c = AnimatorController::fromJson(validController(), &error);
    ASSERT_TRUE(c) << error;

    // The sizes are asserted before indexing, since a shorter list would make the accesses below
    // run past its end.
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(c->findParameter("Grounded")->defaultBool);
    // An exact comparison works for 0.5, which binary floats hold exactly; values such as 0.8 and
    // 0.9 need EXPECT_FLOAT_EQ.
    EXPECT_EQ(c->findParameter("Speed")->defaultFloat, 0.5f);
    EXPECT_EQ(c->findParameter("Weapon")->defaultInt, 2);

    const AnimationClip& run = *c->findClip("run");
    EXPECT_TRUE(run.loop);
    EXPECT_FLOAT_EQ(run.length, 0.8f);
    ASSERT_EQ(run.events.size(), 4u);
    // The argument's type follows the JSON value: a missing key gives none, 1 an int, "hup" a
    // string and 0.25 a float.
    EXPECT_TRUE(run.events[0].argument.isNone());
    EXPECT_EQ(run.events[1].argument.as<int>(), 1);
    EXPECT_EQ(run.events[2].argument.as<std::string>(), "hup");
    EXPECT_EQ(run.events[3].argument.as<float>(), 0.25f);
    EXPECT_FALSE(c->findClip("jump")->loop);

    ASSERT_EQ(c->layers.size(), 2u);
    const AnimatorLayer& base = c->layers[0];
    // "Base" gives no weight, so this is the default; "Arms" sets 0.5 and is checked at the end.
    EXPECT_EQ(base.defaultWeight, 1.0f);
    EXPECT_EQ(base.defaultState, "Run");
    EXPECT_EQ(base.findState("Run")->speed, 1.5f);
    EXPECT_EQ(base.findState("Run")->speedParameter, "Speed");
    // A state may have no clip, which reads as an empty name and not as an error.
    EXPECT_EQ(base.findState("Idle")->clip, "");
    const AnimatorTransition& toIdle = base.transitions[0];
    EXPECT_TRUE(toIdle.hasExitTime);
    EXPECT_FLOAT_EQ(toIdle.exitTime, 0.9f);
    EXPECT_FLOAT_EQ(toIdle.duration, 0.25f);
    EXPECT_EQ(toIdle.conditions[0].mode, AnimatorConditionMode::Less);
    EXPECT_FLOAT_EQ(toIdle.conditions[0].threshold, 0.1f);
    const AnimatorTransition& toJump = base.transitions[1];
    EXPECT_TRUE(toJump.fromAnyState());
    EXPECT_TRUE(toJump.canTransitionToSelf);
    EXPECT_FALSE(toJump.hasExitTime);
    // The condition on "Grounded" names no mode, and a missing mode means If.
    EXPECT_EQ(toJump.conditions[1].mode, AnimatorConditionMode::If);
    EXPECT_EQ(c->layers[1].defaultWeight, 0.5f);
}

TEST(AnimatorControllerTest, ErrorsNameTheLayerStateOrTransitionAtFault) {
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        // A part of the expected message, not the whole of it, so text around it may change.
        const char* error;
    };
    // Returns a reference, so that the edits land in the document itself and not in a copy.
    auto base = [](json& j) -> json& { return j["layers"][0]; };
    // Each edit breaks one rule and leaves the rest valid, so the reported error can come from
    // that edit alone. Places are counted from 0 within their list: "transition 1" is the
    // any-state one. A part without a usable name is reported by its index, as in "state 0:
    // missing 'name'". The event case moves an event to 0.9 in a clip of 0.8 s, while the valid
    // document has one at exactly 0.8, so the end itself is allowed.
    const std::vector<Case> cases{
        {"unknown target state", [&](json& j) { base(j)["transitions"][0]["to"] = "Fly"; },
         "layer 'Base': transition 0 (Run -> Fly): unknown state 'Fly'"},
        {"unknown source state", [&](json& j) { base(j)["transitions"][0]["from"] = "Swim"; },
         "layer 'Base': transition 0 (Swim -> Idle): unknown state 'Swim'"},
        {"unknown parameter",
         [&](json& j) { base(j)["transitions"][1]["conditions"][0]["parameter"] = "Jmp"; },
         "layer 'Base': transition 1 (* -> Jump): unknown parameter 'Jmp'"},
        {"bad mode",
         [&](json& j) { base(j)["transitions"][0]["conditions"][0]["mode"] = "Smaller"; },
         "layer 'Base', transition 0, condition 0: bad mode 'Smaller' (one of If, IfNot, "
         "Greater, Less, Equals, NotEqual)"},
        {"mode unfit for the parameter",
         [&](json& j) { base(j)["transitions"][1]["conditions"][1]["mode"] = "Greater"; },
         "layer 'Base': transition 1 (* -> Jump): mode Greater does not fit Bool parameter "
         "'Grounded'"},
        {"unknown clip", [&](json& j) { base(j)["states"][2]["clip"] = "leap"; },
         "layer 'Base': state 'Jump': unknown clip 'leap'"},
        {"speed parameter not a float",
         [&](json& j) { base(j)["states"][1]["speedParameter"] = "Weapon"; },
         "layer 'Base': state 'Run': speed parameter 'Weapon' must be a Float"},
        {"unknown default state", [&](json& j) { base(j)["defaultState"] = "Walk"; },
         "layer 'Base': unknown default state 'Walk'"},
        {"state named twice", [&](json& j) { base(j)["states"][0]["name"] = "Run"; },
         "layer 'Base': state 'Run': the name is used twice"},
        {"self rule on a state's transition",
         [&](json& j) { base(j)["transitions"][0]["canTransitionToSelf"] = true; },
         "layer 'Base': transition 0 (Run -> Idle): canTransitionToSelf applies to any-state "
         "transitions only"},
        {"any-state transition without a condition",
         [&](json& j) { base(j)["transitions"][1].erase("conditions"); },
         "layer 'Base': transition 1 (* -> Jump): an any-state transition needs a condition"},
        {"negative crossfade", [&](json& j) { base(j)["transitions"][0]["duration"] = -1; },
         "duration must be a finite number of 0 or more"},
        {"event past the clip's end", [](json& j) { j["clips"][0]["events"][0]["time"] = 0.9; },
         "clip 'run': event 0: time must lie within the clip's length"},
        {"misspelt key", [&](json& j) { base(j)["transitions"][0]["hasExitTme"] = true; },
         "layer 'Base', transition 0: unknown key 'hasExitTme'"},
        {"wrong value type", [&](json& j) { base(j)["states"][1]["speed"] = "fast"; },
         "layer 'Base', state 'Run': 'speed' must be a number"},
        {"bad parameter type", [](json& j) { j["parameters"][1]["type"] = "Boolean"; },
         "parameter 'Grounded': bad type 'Boolean'"},
        {"parameter declared twice", [](json& j) { j["parameters"][1]["name"] = "Jump"; },
         "parameter 'Jump' is declared twice"},
        {"a layer without states", [](json& j) { j["layers"][1]["states"] = json::array(); },
         "layer 'Arms': no states"},
        {"missing name", [&](json& j) { base(j)["states"][0].erase("name"); },
         "layer 'Base', state 0: missing 'name'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case keeps one case's damage out of the next.
        json j = validController();
        c.breakIt(j);
        std::string error;
        EXPECT_FALSE(AnimatorController::fromJson(j, &error));
        // The whole error is printed on failure, which shows what was reported instead.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AnimatorControllerTest, LoadsFromAFileOrSaysWhyNot) {
    engine::testing::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of that statement, before
    // the returned path is opened for reading.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
        return dir.path() / name;
    };
    std::string error;
    auto good = loadAnimatorController(write("mech.json", validController().dump()), &error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->layers[1].name, "Arms");

    struct Case {
        std::filesystem::path path;
        const char* error;
    };
    // Well-formed JSON that breaks a rule of the controller, as opposed to the torn file, which
    // does not parse.
    json broken = validController();
    broken["layers"][0]["transitions"][0]["to"] = "Fly";
    // The files are written while this list is built; "absent.json" is only named, so opening it
    // must fail.
    const std::vector<Case> cases{
        {dir.path() / "absent.json", "absent.json: cannot open the file"},
        {write("torn.json", "{\"layers\": ["), "torn.json: not valid JSON"},
        {write("broken.json", broken.dump()), "broken.json: layer 'Base': transition 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The same error string serves all the cases, so each failure has to replace the text of
        // the one before for the search below to succeed.
        EXPECT_EQ(loadAnimatorController(c.path, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
