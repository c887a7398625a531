/*
 * Checks how a player's new key and gamepad bindings are taken, shown and saved. The fixture
 * writes the game's map to a temporary folder and loads it together with a player's file, which
 * does not exist at first. bindNextKey or bindNextPad starts a wait, and the next fitting press
 * ends it, coming either through the world's input (tap) or directly (press). The tests then look
 * at the map, the rows, the message or the saved JSON. Calling load again plays the part of a
 * restart.
 */
#include "platform/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/World.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The game's map: the guns and the fire breath share F on purpose.
constexpr const char* kGameMap = R"({
    "buttons": {
        "Fire": {"keys": ["F"], "gamepad": ["righttrigger"]},
        "Breath": {"keys": ["F"], "gamepad": ["righttrigger"]},
        "Jump": {"keys": ["Space", "J"], "gamepad": ["a"]}},
    "axes": {
        "Horizontal": {"positive": ["D"], "negative": ["A"], "gamepad": "leftx",
                       "deadZone": 0.2}}})";

class KeyBindingsTest : public ::testing::Test {
  protected:
    // Declared first because the paths below are made from it, and so destroyed last, after
    // everything that uses its files.
    testsupport::TempDir dir;
    World world;
    KeyBindings& bindings = KeyBindings::of(world);
    std::filesystem::path gameFile = dir.write("game.json", kGameMap);
    // Only a path: nothing is written here until a binding changes or a test writes the file
    // itself.
    std::filesystem::path playerFile = dir.file("keymap.json");

    void load() {
        std::vector<std::string> problems;
        // The collected problems are dropped; the tests judge a load by the map it leaves.
        bindings.load(gameFile, playerFile, &problems);
    }
    void SetUp() override { load(); }

    // A key pressed for a frame, then let go.
    void tap(KeyCode key) {
        world.input().setKey(key, true);
        // One step sees the key down and the next sees it up, so a later tap of the same key
        // counts as a new press.
        world.step();
        world.input().setKey(key, false);
        world.step();
    }
    std::vector<KeyCode> keysOf(const std::string& button) const {
        // The result is used without a check, so the button must be in the map.
        return bindings.map().button(button)->keys;
    }
    KeyBindings::Row row(const std::string& binding) const {
        for (const KeyBindings::Row& r : bindings.rows()) {
            if (r.binding == binding) return r;
        }
        // An unknown name gives an empty row, whose conflicts also read as "", so a misspelt name
        // can look like a row without conflicts.
        return {};
    }
    nlohmann::json playerJson() const {
        std::ifstream in(playerFile);
        // With exceptions off, a missing or malformed file gives a discarded value, and the checks
        // on it fail instead of the parse throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(KeyBindingsTest, ThePressAfterTheWaitBindsTheSlotAndIsKeptInThePlayersFile) {
    struct Case {
        const char* binding;
        int slot;
        KeyCode key;
        std::vector<KeyCode> expected;  // Jump's keys, or the axis direction's
    };
    // A slot within the list replaces that key, and the slot just past the end adds one. Putting J
    // into slot 0 replaces Space and removes the J from slot 1, which leaves a single key.
    const Case cases[] = {
        {"Jump", 0, KeyCode::G, {KeyCode::G, KeyCode::J}},
        {"Jump", 1, KeyCode::G, {KeyCode::Space, KeyCode::G}},
        {"Jump", 2, KeyCode::G, {KeyCode::Space, KeyCode::J, KeyCode::G}},  // one past: added
        {"Jump", 0, KeyCode::J, {KeyCode::J}},  // a key is never listed twice
        {"Jump", 0, KeyCode::Mouse1, {KeyCode::Mouse1, KeyCode::J}},
        {"Horizontal-", 0, KeyCode::LeftArrow, {KeyCode::LeftArrow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.binding << " " << c.slot);
        // Starts each case from the game's own Space and J; otherwise the binding saved by the
        // case before would still apply.
        std::filesystem::remove(playerFile);
        load();
        std::string error;
        ASSERT_TRUE(bindings.bindNextKey(c.binding, c.slot, &error)) << error;
        EXPECT_TRUE(bindings.waiting());
        tap(c.key);
        EXPECT_FALSE(bindings.waiting());
        // The sign at the end of the name picks the axis direction, whose keys live in a list of
        // their own.
        const bool axis = std::string(c.binding) == "Horizontal-";
        EXPECT_EQ(axis ? bindings.map().axis("Horizontal")->negative : keysOf("Jump"), c.expected);

        // The next start reads the same map, and the file holds only what changed.
        load();
        EXPECT_EQ(axis ? bindings.map().axis("Horizontal")->negative : keysOf("Jump"), c.expected);
        const nlohmann::json file = playerJson();
        // Changing a button must not copy the axes into the player's file, nor the other way
        // round.
        EXPECT_EQ(file.contains("buttons"), !axis) << file.dump();
        EXPECT_EQ(file.contains("axes"), axis) << file.dump();
    }
}

TEST_F(KeyBindingsTest, EscapeCancelsTheWindowsKeysAreRefusedAndTheStartingPressIsNotTheAnswer) {
    ASSERT_TRUE(bindings.bindNextKey("Jump", 0, nullptr));
    tap(KeyCode::F11);
    // A refused key does not use up the wait; only Escape or a fitting press ends it.
    EXPECT_TRUE(bindings.waiting());
    EXPECT_EQ(bindings.message(), "F11 is the window's own key; press another");
    tap(KeyCode::Escape);
    EXPECT_FALSE(bindings.waiting());
    EXPECT_EQ(bindings.message(), "cancelled");
    EXPECT_EQ(keysOf("Jump"), (std::vector<KeyCode>{KeyCode::Space, KeyCode::J}));
    // Cancelling writes nothing, not even an unchanged map.
    EXPECT_FALSE(std::filesystem::exists(playerFile));

    // Return pressed on the screen's button started the wait: it counts only when pressed
    // again.
    world.input().setKey(KeyCode::Return, true);
    ASSERT_TRUE(bindings.bindNextKey("Jump", 0, nullptr));
    world.step();
    EXPECT_TRUE(bindings.waiting());
    world.input().setKey(KeyCode::Return, false);
    world.step();
    tap(KeyCode::Return);
    EXPECT_EQ(keysOf("Jump"), (std::vector<KeyCode>{KeyCode::Return, KeyCode::J}));
}

TEST_F(KeyBindingsTest, ConflictsAreShownUnlessTheGameItselfSharesTheControl) {
    EXPECT_EQ(row("Fire").conflicts, "");  // F and the trigger, shared on purpose
    // Slot 1 holds J, so Jump ends up with Space and F.
    ASSERT_TRUE(bindings.bindNextKey("Jump", 1, nullptr));
    tap(KeyCode::F);
    EXPECT_EQ(row("Jump").conflicts, "F: Fire, Breath");
    // Fire names only Jump: its overlap with Breath is in the game's own map and does not count.
    // Jump, the newcomer, lists both.
    EXPECT_EQ(row("Fire").conflicts, "F: Jump");
    EXPECT_EQ(bindings.message(), "Jump: F (conflicts with F: Fire, Breath)");

    // One gamepad control serves both directions of an axis, so the name needs no sign here and
    // both rows change.
    ASSERT_TRUE(bindings.bindNextPad("Horizontal", nullptr));
    EXPECT_TRUE(bindings.press(PadControl{true, 5}));  // the right trigger
    EXPECT_EQ(row("Horizontal+").conflicts, "righttrigger: Fire, Breath");
    EXPECT_EQ(row("Horizontal-").gamepad, "righttrigger");
}

TEST_F(KeyBindingsTest, GamepadWaitsTakeControlsThatFit) {
    ASSERT_TRUE(bindings.bindNextPad("Horizontal+", nullptr));
    // False means that the press was not for this wait. The unfit button below returns true: it
    // was handled, by refusing it, and the wait goes on.
    EXPECT_FALSE(bindings.press(KeyCode::G));  // keys do not answer a gamepad wait
    EXPECT_TRUE(bindings.press(PadControl{false, 0}));
    // The last "a" is the name of the button.
    EXPECT_EQ(bindings.message(), "Horizontal+ needs a stick or a trigger, not a");
    EXPECT_TRUE(bindings.waiting());
    // true marks a stick or trigger and false a button; after the reload this one is shown as
    // lefty.
    EXPECT_TRUE(bindings.press(PadControl{true, 1}));
    EXPECT_EQ(bindings.map().axis("Horizontal")->gamepad, (PadControl{true, 1}));

    ASSERT_TRUE(bindings.bindNextPad("Jump", nullptr));
    EXPECT_TRUE(bindings.press(PadControl{false, 1}));
    // The new button replaces the whole gamepad list.
    EXPECT_EQ(bindings.map().button("Jump")->gamepad, (std::vector<PadControl>{{false, 1}}));
    load();
    EXPECT_EQ(row("Jump").gamepad, "b");
    EXPECT_EQ(row("Horizontal-").gamepad, "lefty");
}

TEST_F(KeyBindingsTest, MistakesAreRefusedWithTheReason) {
    struct Case {
        const char* binding;
        int slot;
        const char* error;
    };
    // Valid slots run from 0 to the number of keys, the last one meaning "add". With two keys, 2
    // is accepted and 3 is not.
    const Case cases[] = {
        {"Nope", 0, "no binding named 'Nope'"},
        {"Jump", 3, "Jump has 2 key(s); slot 3 is not 0 to 2"},
        {"Jump", -1, "slot -1 is not 0 to 2"},
        {"Horizontal", 0, "say Horizontal+ or Horizontal- for the keys of an axis"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(bindings.bindNextKey(c.binding, c.slot, &error));
        // Looks for the text anywhere in the message, so a case may give just the part that
        // matters.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refused request must not leave a wait behind, or the next key pressed in play would be
        // taken as its answer.
        EXPECT_FALSE(bindings.waiting());
    }
}

TEST_F(KeyBindingsTest, ThePlayersFileKeepsWhatItHeldThatNoBindingChanged) {
    // An entry the game does not read, one with an unknown key, and the mouse.
    dir.write("keymap.json", R"({"buttons": {"Dance": {"keys": ["K"]},
        "Fire": {"keys": ["Q", "Nokey"]}}, "mouse": {"sensitivity": 0.3}})");
    // SetUp loaded before this file was written, so it has to be read now.
    load();
    ASSERT_TRUE(bindings.bindNextKey("Jump", 0, nullptr));
    tap(KeyCode::G);
    nlohmann::json file = playerJson();
    EXPECT_EQ(file["buttons"]["Dance"], nlohmann::json::parse(R"({"keys": ["K"]})"));
    // "Nokey" names no key and would be lost if the file were rebuilt from the loaded map, so
    // saving has to keep the entries it did not change.
    EXPECT_EQ(file["buttons"]["Fire"]["keys"], nlohmann::json::parse(R"(["Q", "Nokey"])"));
    EXPECT_EQ(file["mouse"]["sensitivity"], 0.3);

    // Back to the game's own bindings: only the mouse stays the player's.
    bindings.resetToDefaults();
    EXPECT_EQ(keysOf("Fire"), std::vector<KeyCode>{KeyCode::F});
    // The map holds a float and the JSON a double, hence 0.3f here and 0.3 below.
    EXPECT_EQ(bindings.map().sensitivity(), 0.3f);
    // Reading the file again without another call shows that the reset itself has saved.
    file = playerJson();
    // count gives 0 both when the section is empty and when it is gone, so either form passes.
    EXPECT_EQ(file["buttons"].count("Fire"), 0u) << file.dump();
    EXPECT_EQ(file["buttons"].count("Jump"), 0u) << file.dump();
    EXPECT_EQ(file["mouse"]["sensitivity"], 0.3);
}

TEST_F(KeyBindingsTest, APlayersFileThatIsNotAKeyMapIsKeptAsideBeforeTheFirstWrite) {
    dir.write("keymap.json", "{\"buttons\": [oops");
    load();
    // Text that cannot be parsed leaves the game's own keys in force.
    EXPECT_EQ(keysOf("Jump"), (std::vector<KeyCode>{KeyCode::Space, KeyCode::J}));
    ASSERT_TRUE(bindings.bindNextKey("Jump", 0, nullptr));
    tap(KeyCode::G);
    std::ifstream aside(dir.file("keymap.json.broken"));
    std::stringstream text;
    text << aside.rdbuf();
    // The unreadable text is kept unchanged under the new name, while keymap.json itself is valid
    // again and holds the new key.
    EXPECT_EQ(text.str(), "{\"buttons\": [oops");
    EXPECT_EQ(playerJson()["buttons"]["Jump"]["keys"][0], "G");
}

}  // namespace
