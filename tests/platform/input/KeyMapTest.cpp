/*
 * Checks how a JSON key map becomes buttons, axes and a mouse sensitivity, and how faults in it
 * are reported. Text goes through KeyMap::parse, files through load or loadLayered, and the tests
 * then look entries up by name. Faults are appended as strings to a vector the caller passes in,
 * so a map still comes back when some entries are bad. An empty vector therefore means a clean
 * parse, and a null lookup means the name is not in the map.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/KeyMap.h"

using namespace engine;

namespace {

// MM_TEST_DATA_DIR is a macro the build has to define as a string; the path does not depend on the
// working directory of the test run when that string is absolute.
std::filesystem::path gameKeyMap() {
    return std::filesystem::path(MM_TEST_DATA_DIR) / "keymap.json";
}

using testsupport::TempDir;

}  // namespace

// One button and one axis set the fields under test. Names are matched whatever their case here:
// "mouse1" gives KeyCode::Mouse1 and "x" the X button.
TEST(KeyMapTest, ParsesButtonsAxesAndTheMouse) {
    std::vector<std::string> problems;
    const KeyMap map = KeyMap::parse(R"({
        "buttons": {"FireMissile": {"keys": ["F", "mouse1"], "gamepad": ["x", "lefttrigger"]}},
        "axes": {"Vertical": {"positive": ["W"], "negative": ["S"], "gamepad": "lefty",
                              "invert": true, "deadZone": 0.3}},
        "mouse": {"sensitivity": 0.25}})",
                                     "test.json", &problems);
    EXPECT_TRUE(problems.empty());
    const KeyMap::Button* fire = map.button("FireMissile");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->keys, (std::vector<KeyCode>{KeyCode::F, KeyCode::Mouse1}));
    // The flag in a PadControl tells the two SDL numberings apart: true means an axis index, false
    // a button index. Triggers are axes in SDL, so "lefttrigger" in a button's list carries true.
    EXPECT_EQ(fire->gamepad, (std::vector<PadControl>{{false, SDL_CONTROLLER_BUTTON_X},
                                                      {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT}}));
    const KeyMap::Axis* v = map.axis("Vertical");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->positive, std::vector<KeyCode>{KeyCode::W});
    EXPECT_EQ(v->gamepad, (PadControl{true, SDL_CONTROLLER_AXIS_LEFTY}));
    EXPECT_TRUE(v->invert);
    EXPECT_FLOAT_EQ(v->deadZone, 0.3f);
    EXPECT_FLOAT_EQ(map.sensitivity(), 0.25f);
}

TEST(KeyMapTest, BadEntriesAreNamedAndSkipped) {
    // Each text holds exactly one fault, since the loop insists on a single problem; a row with
    // two faults would fail on the count before its message is compared.
    struct Case {
        const char* json;
        const char* message;  // part of the one problem reported
    };
    const Case cases[] = {
        {R"({"buttons": {"Jump": {"keys": ["Space", "Ctrl"]}}})",
         "mine.json: entry buttons.Jump.keys[1]: unknown key 'Ctrl'"},
        {R"({"buttons": {"Jump": {"keys": [3]}}})",
         "entry buttons.Jump.keys[0]: expected a key name"},
        {R"({"buttons": {"Jump": {"keys": "Space"}}})", "entry buttons.Jump.keys: expected a list"},
        {R"({"buttons": {"Jump": {"gamepad": ["z"]}}})",
         "entry buttons.Jump.gamepad[0]: unknown gamepad control 'z'"},
        {R"({"buttons": {"Jump": {"kyes": ["Space"]}}})", "entry buttons.Jump.kyes: unknown field"},
        {R"({"buttons": {"Jump": 5}})", "entry buttons.Jump: expected an object"},
        {R"({"axes": {"Horizontal": {"gamepad": "a"}}})",
         "entry axes.Horizontal.gamepad: 'a' is a button, not an axis"},
        {R"({"axes": {"Horizontal": {"deadZone": 1.5}}})", "entry axes.Horizontal.deadZone"},
        {R"({"axes": {"Horizontal": {"invert": "yes"}}})", "entry axes.Horizontal.invert"},
        {R"({"mouse": {"sensitivity": "fast"}})", "entry mouse.sensitivity: expected a number"},
        {R"({"keys": {}})", "entry keys: unknown section"},
        {R"({"buttons": )", "entry (whole file): not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        KeyMap::parse(c.json, "mine.json", &problems);
        // This must stop the case when the count is wrong, because the next lines index
        // problems[0].
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("mine.json"), std::string::npos);
    }
    // What is sound in a half-bad entry stays.
    std::vector<std::string> problems;
    // Only the unknown name at index 1 is dropped: "Space" and "J" stay, in their written order.
    const KeyMap map =
        KeyMap::parse(R"({"buttons": {"Jump": {"keys": ["Space", "Ctrl", "J"]}}})", "m", &problems);
    EXPECT_EQ(map.button("Jump")->keys, (std::vector<KeyCode>{KeyCode::Space, KeyCode::J}));
}

// Layering works on whole entries. Jump goes from Space to J and does not keep both, Pause and
// Horizontal come through from the game's file, and Taunt is added although only the player's file
// has it.
TEST(KeyMapTest, ThePlayersFileReplacesEntriesByName) {
    TempDir dir;
    const auto game = dir.write("game.json", R"({
        "buttons": {"Jump": {"keys": ["Space"]}, "Pause": {"keys": ["Escape"]}},
        "axes": {"Horizontal": {"positive": ["D"], "negative": ["A"]}},
        "mouse": {"sensitivity": 0.2}})");
    const auto player = dir.write("player.json", R"({
        "buttons": {"Jump": {"keys": ["J"]}, "Taunt": {"keys": ["T"]}}})");
    std::vector<std::string> problems;
    const KeyMap map = KeyMap::loadLayered(game, player, &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(map.button("Jump")->keys, std::vector<KeyCode>{KeyCode::J});
    EXPECT_EQ(map.button("Pause")->keys, std::vector<KeyCode>{KeyCode::Escape});
    ASSERT_NE(map.button("Taunt"), nullptr);
    ASSERT_NE(map.axis("Horizontal"), nullptr);
    EXPECT_FLOAT_EQ(map.sensitivity(), 0.2f);  // the player left it alone

    // No player file is normal; a missing game file is reported.
    EXPECT_TRUE(KeyMap::loadLayered(game, dir.file("none.json"), &problems).button("Jump"));
    EXPECT_TRUE(problems.empty());
    // The vector is still empty at this point, so the count of one below belongs to this call
    // alone. An empty player path adds no problem of its own.
    KeyMap::loadLayered(dir.file("missing.json"), {}, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("missing.json: cannot read the key map"), std::string::npos);
}

// Forms and menus read these names; the shipped map must offer every one of them.
TEST(KeyMapTest, TheGamesMapOffersEveryVirtualName) {
    std::vector<std::string> problems;
    const KeyMap map = KeyMap::load(gameKeyMap(), &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    for (const char* name : {"FireMachineGuns", "FireMissile", "Jump", "Nitro", "Attack1",
                             "Attack2", "Power1", "Power2", "Power3", "SwitchCar", "SwitchFlyer",
                             "SwitchBeast", "Return", "Pause", "FireBreath", "Climb", "Descend"}) {
        const KeyMap::Button* b = map.button(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->keys.empty()) << name;
    }
    // Each axis needs keys for both directions and a gamepad control; the buttons above are only
    // required to have a key, so one without a gamepad control passes.
    for (const char* name : {"Horizontal", "Vertical", "Up/Down"}) {
        const KeyMap::Axis* a = map.axis(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->positive.empty()) << name;
        EXPECT_FALSE(a->negative.empty()) << name;
        EXPECT_TRUE(a->gamepad.has_value()) << name;
    }
}
