#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace engine {

// A gamepad control by its SDL game-controller name ("a", "start", "dpup",
// "leftshoulder", "lefttrigger", "leftx", ...): a button, or an axis (a trigger counts as
// held past half way).
struct PadControl {
    bool axis = false;
    int code = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
    friend bool operator==(const PadControl&, const PadControl&) = default;
};

// Which keys and gamepad controls drive each virtual button and axis. A player can edit
// it: the game's data/keymap.json, with <data dir>/keymap.json on top (its entries
// replace the game's entries of the same name). The file is one JSON object:
//
//   {"buttons": {"FireMissile": {"keys": ["F", "Mouse1"], "gamepad": ["lefttrigger"]}},
//    "axes": {"Horizontal": {"positive": ["D"], "negative": ["A"], "gamepad": "leftx",
//                            "invert": false, "deadZone": 0.2, "digital": false}},
//    "mouse": {"sensitivity": 0.1}}
//
// Keys go by their engine names (keyName: "A", "Alpha1", "Space", "LeftControl", ...).
// An entry that does not make sense is reported, naming the file and the entry, and left
// out; the rest of the file still counts.
class KeyMap {
  public:
    struct Button {
        std::string name;
        std::vector<KeyCode> keys;
        std::vector<PadControl> gamepad;
        friend bool operator==(const Button&, const Button&) = default;
    };
    struct Axis {
        std::string name;
        std::vector<KeyCode> positive;
        std::vector<KeyCode> negative;
        std::optional<PadControl> gamepad;  // an axis control
        bool invert = false;
        float deadZone = 0.2f;
        // The stick reads only -1, 0 or 1 (for readers that want exactly 1, as climbing does).
        bool digital = false;
        friend bool operator==(const Axis&, const Axis&) = default;
    };

    // `source` names the text in messages (usually its file).
    static KeyMap parse(std::string_view json, const std::string& source,
                        std::vector<std::string>* problems);
    // A missing or unreadable file is a problem and gives an empty map.
    static KeyMap load(const std::filesystem::path& file, std::vector<std::string>* problems);
    // The game's map with the player's on top; a player file that does not exist is fine.
    static KeyMap loadLayered(const std::filesystem::path& gameFile,
                              const std::filesystem::path& playerFile,
                              std::vector<std::string>* problems);

    // Entries of `over` replace entries of the same name; the rest are added.
    void merge(const KeyMap& over);

    const Button* button(std::string_view name) const;
    const Axis* axis(std::string_view name) const;

    std::vector<Button> buttons;
    std::vector<Axis> axes;
    // Axis units per pixel of mouse motion; unset in a file that does not give it.
    std::optional<float> mouseSensitivity;
    float sensitivity() const { return mouseSensitivity.value_or(kDefaultMouseSensitivity); }
    static constexpr float kDefaultMouseSensitivity = 0.1f;
};

// The gamepad control of that SDL name, if any.
std::optional<PadControl> padControlFromName(std::string_view name);
// The SDL name of a gamepad control ("a", "lefttrigger"); empty for an unknown one.
std::string padControlName(const PadControl& control);

}  // namespace engine
