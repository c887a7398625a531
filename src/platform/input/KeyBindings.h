#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/input/KeyMap.h"

namespace engine {

class World;

// The key map as a player changes it in the game: the game's map with the player's file
// over it, listed for a settings screen, rebound by pressing the next key or gamepad
// control, and written to the player's file at once.
//
// Bindings have names: a button's ("FireMissile"), an axis direction's keys ("Horizontal+",
// "Horizontal-"), and an axis's gamepad stick (either direction's name, or the axis name).
//
// Two bindings that share a key or gamepad control conflict, unless the game's own map
// gives it to both: the robot's guns and the dragon's fire breath share Left Control on
// purpose, as only one of them is ever in play. A conflict is shown, not refused.
//
// Waiting for a press: keys come from the world's input (the window's router puts them
// there, scripts too) once a frame; a key already held when the wait began counts only
// once it is pressed again. Gamepad controls are offered by the window's router. Escape
// cancels; the window's and the developer's own keys are refused and the wait goes on.
class KeyBindings {
  public:
    // One line of the settings screen.
    struct Row {
        static constexpr std::string_view kRecordName = "KeyBinding";
        std::string binding;
        std::string keys;       // key names, ", " between them
        std::string gamepad;    // the gamepad control, if any
        std::string conflicts;  // "F: Jump; lefttrigger: FireMissile", empty when none
        static void describe(RecordBuilder<Row>& r);
        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit KeyBindings(World& world);

    // The world's bindings (empty until loaded); made on first use, with the once-a-frame
    // look at the input that a wait for a key needs.
    static KeyBindings& of(World& world);

    // Reads the game's map and the player's file over it (a missing player file is fine).
    // Mistakes are named with the file and the entry; the player's file is never rewritten
    // in a way that loses them (see save()). An empty `playerFile`: changes last the run.
    void load(const std::filesystem::path& gameFile, const std::filesystem::path& playerFile,
              std::vector<std::string>* problems);

    const KeyMap& map() const { return map_; }
    // Every binding: the buttons in the map's order, then each axis's two directions.
    std::vector<Row> rows() const;

    // Waits for the next key or mouse button for key `slot` of `binding` (0 the first,
    // 1 the second; one past the last adds a key). False, with the reason, for an unknown
    // binding or slot.
    bool bindNextKey(const std::string& binding, int slot, std::string* error);
    // Waits for the next gamepad control for the binding (a stick or trigger for an axis).
    bool bindNextPad(const std::string& binding, std::string* error);
    void cancel();
    // What is waiting for a press ("FireMissile key 1", "Horizontal gamepad"); empty when
    // nothing.
    std::string pending() const;
    bool waiting() const { return wait_.has_value(); }
    bool waitingForPad() const { return wait_ && wait_->pad; }
    // The outcome of the last wait, for the screen: "FireMissile: G", "cancelled", ...
    const std::string& message() const { return message_; }

    // A press while waiting. True when the wait took it (bound, cancelled or refused).
    bool press(KeyCode key);
    bool press(const PadControl& control);

    // The game's own bindings again: the player's file keeps only its mouse section.
    void resetToDefaults();

    // Told after every change of the map.
    void listen(std::function<void(const KeyMap&)> listener) {
        listeners_.push_back(std::move(listener));
    }

    // Keys that are never bound: Escape cancels; the others are the window's and the
    // developer overlay's.
    static bool reserved(KeyCode key);

  private:
    struct Target {
        KeyMap::Button* button = nullptr;
        KeyMap::Axis* axis = nullptr;
        int direction = 0;  // +1, -1 for an axis direction's keys; 0 the axis itself
        std::vector<KeyCode>* keys() const;
        const std::string& owner() const { return button ? button->name : axis->name; }
    };
    struct Wait {
        std::string binding;
        int slot = 0;
        bool pad = false;
    };

    std::optional<Target> find(const std::string& binding);
    void watchInput();
    // `control` went to `binding` (of the button or axis `owner`): tells, saves, notifies.
    void changed(const std::string& owner, const std::string& binding, const std::string& control);
    // Writes the changed entries to the player's file, keeping everything else in it.
    void save();
    std::string conflictsOf(const std::string& binding) const;

    World& world_;
    KeyMap game_;
    KeyMap map_;
    std::filesystem::path playerFile_;
    nlohmann::ordered_json playerDoc_ = nlohmann::ordered_json::object();
    bool playerBroken_ = false;  // the player's file is not a key map: moved aside on save
    std::set<std::string> changed_;
    std::optional<Wait> wait_;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> heldAtStart_{};
    std::string message_;
    std::vector<std::function<void(const KeyMap&)>> listeners_;
};

}  // namespace engine
