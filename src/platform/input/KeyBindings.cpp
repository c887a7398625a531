/*
 * Keeps two key maps, the game's as given and the live one with the player's changes, and turns
 * presses into changes of the live one. A bind call records a wait by binding name; keys then
 * arrive through the per-frame hook and watchInput, gamepad controls through a direct call of
 * press. A press that fits ends the wait, edits the map and goes through changed, which composes
 * the message, saves and tells the listeners. Saving works on the player's JSON document as load
 * read it, so load has to come first for changes to reach a file.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

std::string join(const std::vector<KeyCode>& keys) {
    std::string out;
    for (KeyCode k : keys) out += (out.empty() ? "" : ", ") + std::string(keyName(k));
    return out;
}

json keysJson(const std::vector<KeyCode>& keys) {
    json list = json::array();
    for (KeyCode k : keys) list.push_back(std::string(keyName(k)));
    return list;
}

json entryJson(const KeyMap::Button& b) {
    json pads = json::array();
    for (const PadControl& c : b.gamepad) pads.push_back(padControlName(c));
    // A brace list of pairs that start with strings becomes a JSON object. Both fields are written
    // even when empty, because merge replaces whole entries and every control has to be in the new
    // one.
    return {{"keys", keysJson(b.keys)}, {"gamepad", pads}};
}

json entryJson(const KeyMap::Axis& a) {
    json entry = {{"positive", keysJson(a.positive)}, {"negative", keysJson(a.negative)}};
    if (a.gamepad) entry["gamepad"] = padControlName(*a.gamepad);
    entry["invert"] = a.invert;
    entry["digital"] = a.digital;
    // Written as the file had it: 0.2, not the float's 0.20000000298...
    entry["deadZone"] = std::round(static_cast<double>(a.deadZone) * 1000.0) / 1000.0;
    return entry;
}

// Every control of a map with the binding that owns it: ("FireMissile", "F"),
// ("Horizontal+", "D"), ("Horizontal", "pad leftx").
struct Use {
    std::string binding;
    std::string control;
    std::string label;  // as shown
};

// Lists the map flat, one item per control. An axis files its keys under the + and - names and its
// stick under the bare name, as one stick drives both directions.
std::vector<Use> usesOf(const KeyMap& map) {
    std::vector<Use> uses;
    auto keys = [&](const std::string& binding, const std::vector<KeyCode>& list) {
        for (KeyCode k : list)
            uses.push_back({binding, "key " + std::string(keyName(k)), std::string(keyName(k))});
    };
    auto pad = [&](const std::string& binding, const PadControl& c) {
        uses.push_back({binding, "pad " + padControlName(c), padControlName(c)});
    };
    for (const KeyMap::Button& b : map.buttons) {
        keys(b.name, b.keys);
        for (const PadControl& c : b.gamepad) pad(b.name, c);
    }
    for (const KeyMap::Axis& a : map.axes) {
        keys(a.name + "+", a.positive);
        keys(a.name + "-", a.negative);
        if (a.gamepad) pad(a.name, *a.gamepad);
    }
    return uses;
}

bool uses(const std::vector<Use>& all, const std::string& binding, const std::string& control) {
    return std::any_of(all.begin(), all.end(),
                       [&](const Use& u) { return u.binding == binding && u.control == control; });
}

// The axis an axis-direction name belongs to: "Horizontal+" -> "Horizontal".
std::string ownerOfRowPad(const std::string& binding) {
    if (!binding.empty() && (binding.back() == '+' || binding.back() == '-')) {
        return binding.substr(0, binding.size() - 1);
    }
    return binding;
}

// A free name beside `file` for a copy of it that is kept aside.
std::filesystem::path asidePath(const std::filesystem::path& file) {
    // For a file keys.json this tries keys.json.broken, then keys.json.broken-1,
    // keys.json.broken-2 and so on. With an error code, exists returns false on failure instead of
    // throwing, which ends the loop.
    std::error_code ec;
    std::filesystem::path candidate = file.string() + ".broken";
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
        candidate = file.string() + ".broken-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

void KeyBindings::Row::describe(RecordBuilder<Row>& r) {
    r.field("binding", &Row::binding)
        .field("keys", &Row::keys)
        .field("gamepad", &Row::gamepad)
        .field("conflicts", &Row::conflicts);
}

std::vector<KeyCode>* KeyBindings::Target::keys() const {
    if (button) return &button->keys;
    if (direction > 0) return &axis->positive;
    if (direction < 0) return &axis->negative;
    return nullptr;
}

KeyBindings::KeyBindings(World& world) : world_(world) {}

KeyBindings& KeyBindings::of(World& world) {
    if (auto* bindings = world.service<KeyBindings>()) return *bindings;
    KeyBindings& bindings = world.setService(std::make_unique<KeyBindings>(world));
    // Looks the service up on each frame instead of holding a reference, so it works with
    // whichever one the world holds then.
    world.hooks().update.push_back([&world] {
        if (auto* b = world.service<KeyBindings>()) b->watchInput();
    });
    return bindings;
}

bool KeyBindings::reserved(KeyCode key) {
    switch (key) {
        case KeyCode::Escape:
        case KeyCode::BackQuote:
        case KeyCode::F1:
        case KeyCode::F3:
        case KeyCode::F11:
        case KeyCode::F12:
            return true;
        default:
            return false;
    }
}

void KeyBindings::load(const std::filesystem::path& gameFile,
                       const std::filesystem::path& playerFile,
                       std::vector<std::string>* problems) {
    game_ = KeyMap::load(gameFile, problems);
    // game_ stays as the file gave it, the measure for conflicts and defaults; map_ starts as its
    // copy and takes the changes.
    map_ = game_;
    playerFile_ = playerFile;
    playerDoc_ = json::object();
    playerBroken_ = false;
    changed_.clear();
    wait_.reset();
    std::error_code ec;
    if (!playerFile.empty() && std::filesystem::exists(playerFile, ec)) {
        map_.merge(KeyMap::load(playerFile, problems));
        // Read a second time as plain JSON: KeyMap drops what it can't use, while this document
        // keeps unknown sections and bad entries for save to write back.
        std::ifstream in(playerFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        playerDoc_ = json::parse(text.str(), nullptr, false);
        const auto section = [&](const char* name) {
            return !playerDoc_.contains(name) || playerDoc_[name].is_object();
        };
        // The two sections must be objects when present, because save indexes them by name and the
        // JSON library throws on a list or a number. So {"buttons": []} counts as broken, while a
        // file with only a mouse section doesn't.
        playerBroken_ = playerDoc_.is_discarded() || !playerDoc_.is_object() ||
                        !section("buttons") || !section("axes");
        if (playerBroken_) playerDoc_ = json::object();
    }
    for (const auto& listener : listeners_) listener(map_);
}

// The pointers lead into map_ and don't outlast its replacement, so a wait stores the name and
// looks it up again at the press. Buttons are tried first by their full name, before a final sign
// is read as a direction.
std::optional<KeyBindings::Target> KeyBindings::find(const std::string& binding) {
    for (KeyMap::Button& b : map_.buttons) {
        if (b.name == binding) return Target{&b, nullptr, 0};
    }
    const std::string axis = ownerOfRowPad(binding);
    // Horizontal+ gives 1, Horizontal- gives -1 and plain Horizontal 0. back() is reached only
    // when a sign was cut off, so binding isn't empty there.
    const int direction = axis == binding ? 0 : (binding.back() == '+' ? 1 : -1);
    for (KeyMap::Axis& a : map_.axes) {
        if (a.name == axis) return Target{nullptr, &a, direction};
    }
    return std::nullopt;
}

std::vector<KeyBindings::Row> KeyBindings::rows() const {
    std::vector<Row> rows;
    for (const KeyMap::Button& b : map_.buttons) {
        Row row{b.name, join(b.keys), "", conflictsOf(b.name)};
        for (const PadControl& c : b.gamepad) {
            row.gamepad += (row.gamepad.empty() ? "" : ", ") + padControlName(c);
        }
        rows.push_back(std::move(row));
    }
    for (const KeyMap::Axis& a : map_.axes) {
        const std::string pad = a.gamepad ? padControlName(*a.gamepad) : "";
        rows.push_back({a.name + "+", join(a.positive), pad, conflictsOf(a.name + "+")});
        rows.push_back({a.name + "-", join(a.negative), pad, conflictsOf(a.name + "-")});
    }
    return rows;
}

// Compares the binding's controls in the live map with their other uses. If the game has
// FireMissile on F and Jump on Space, and the player moves Jump to F, the FireMissile row reads
// "F: Jump". The pair is passed over only if the game's map gives that same control to both.
std::string KeyBindings::conflictsOf(const std::string& binding) const {
    const std::vector<Use> now = usesOf(map_);
    const std::vector<Use> given = usesOf(game_);
    const std::string padOwner = ownerOfRowPad(binding);
    // By control, in the order the row shows them.
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const Use& mine : now) {
        // Horizontal+ also answers for the stick filed under Horizontal. rfind from position 0 is
        // a prefix test that limits this to gamepad controls.
        const bool isMine = mine.binding == binding ||
                            (mine.control.rfind("pad ", 0) == 0 && mine.binding == padOwner);
        if (!isMine) continue;
        std::vector<std::string> others;
        for (const Use& other : now) {
            if (other.control != mine.control || other.binding == mine.binding) continue;
            if (uses(given, mine.binding, mine.control) &&
                uses(given, other.binding, other.control))
                continue;  // shared on purpose
            if (std::find(others.begin(), others.end(), other.binding) == others.end())
                others.push_back(other.binding);
        }
        if (!others.empty()) found.push_back({mine.label, others});
    }
    std::string text;
    for (const auto& [label, others] : found) {
        text += (text.empty() ? "" : "; ") + label + ":";
        for (size_t i = 0; i < others.size(); ++i) text += (i ? ", " : " ") + others[i];
    }
    return text;
}

bool KeyBindings::bindNextKey(const std::string& binding, int slot, std::string* error) {
    auto target = find(binding);
    if (!target || !target->keys()) {
        if (error) {
            *error = target ? "say " + binding + "+ or " + binding + "- for the keys of an axis"
                            : "no binding named '" + binding + "'";
        }
        return false;
    }
    const int size = static_cast<int>(target->keys()->size());
    // The slot may equal the count, which adds a key: with two keys, 0 and 1 replace and 2
    // appends. A refused call returns before wait_ is set, so a wait already running goes on.
    if (slot < 0 || slot > size) {
        if (error) {
            *error = binding + " has " + std::to_string(size) + " key(s); slot " +
                     std::to_string(slot) + " is not 0 to " + std::to_string(size);
        }
        return false;
    }
    wait_ = Wait{binding, slot, false};
    // The press that asked for the wait (Return on a highlighted button) is not the answer.
    const Input& input = world_.input();
    for (size_t k = 0; k < heldAtStart_.size(); ++k) {
        heldAtStart_[k] = input.getKey(static_cast<KeyCode>(k));
    }
    message_ = "press a key for " + binding + " (Escape cancels)";
    return true;
}

bool KeyBindings::bindNextPad(const std::string& binding, std::string* error) {
    if (!find(binding)) {
        if (error) *error = "no binding named '" + binding + "'";
        return false;
    }
    wait_ = Wait{binding, 0, true};
    heldAtStart_.fill(false);
    message_ = "press a gamepad control for " + binding + " (Escape cancels)";
    return true;
}

void KeyBindings::cancel() {
    if (!wait_) return;
    wait_.reset();
    message_ = "cancelled";
}

std::string KeyBindings::pending() const {
    if (!wait_) return "";
    return wait_->binding + (wait_->pad ? " gamepad" : " key " + std::to_string(wait_->slot));
}

void KeyBindings::watchInput() {
    if (!wait_) return;
    const Input& input = world_.input();
    // A key that is bound ends the wait and the loop with it, so of two bindable keys that go down
    // in one frame the lower code wins.
    for (size_t k = 0; k < heldAtStart_.size() && wait_; ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (heldAtStart_[k]) {
            heldAtStart_[k] = input.getKey(key);
            continue;
        }
        if (input.getKeyDown(key)) press(key);
    }
}

bool KeyBindings::press(KeyCode key) {
    if (!wait_ || key == KeyCode::None) return false;
    // Tested before reserved, which lists Escape too and would refuse it, and before the gamepad
    // test, so that it also ends a gamepad wait.
    if (key == KeyCode::Escape) {
        cancel();
        return true;
    }
    if (wait_->pad) return false;
    if (reserved(key)) {
        message_ = std::string(keyName(key)) + " is the window's own key; press another";
        return true;
    }
    // Copied, since the reset destroys the original. The wait ends before changed runs, so
    // listeners see nothing waiting and may begin a new wait.
    const Wait wait = *wait_;
    wait_.reset();
    auto target = find(wait.binding);
    if (!target || !target->keys()) return true;  // the map was reloaded meanwhile
    std::vector<KeyCode>& keys = *target->keys();
    std::erase(keys, key);  // a key listed twice would show twice
    const auto slot = static_cast<size_t>(wait.slot);
    // The erase may have shortened the list. With F and G bound, pressing G for slot 0 leaves G
    // alone; pressing F for slot 1 leaves G, then F added at the end.
    if (slot < keys.size()) {
        keys[slot] = key;
    } else {
        keys.push_back(key);
    }
    changed(target->owner(), wait.binding, std::string(keyName(key)));
    return true;
}

bool KeyBindings::press(const PadControl& control) {
    if (!wait_ || !wait_->pad) return false;
    auto target = find(wait_->binding);
    if (!target) {
        wait_.reset();
        return true;
    }
    const std::string name = padControlName(control);
    // An axis takes only analog controls, while a button takes either kind, such as lefttrigger.
    // The wait isn't reset here, so the next press is tried in turn.
    if (target->axis && !control.axis) {
        message_ = wait_->binding + " needs a stick or a trigger, not " + name;
        return true;
    }
    const std::string binding = wait_->binding;
    wait_.reset();
    if (target->axis) {
        target->axis->gamepad = control;
    } else {
        // The first gamepad control is the one rebound; the control is never listed twice.
        std::vector<PadControl>& pads = target->button->gamepad;
        // With a and b bound, pressing b leaves just b, while pressing x leaves x and b.
        std::erase(pads, control);
        if (pads.empty()) {
            pads.push_back(control);
        } else {
            pads[0] = control;
        }
    }
    changed(target->owner(), binding, name);
    return true;
}

// The message is composed before save, so that a failed write can replace it with the error.
// Listeners are told in either case, because map_ already holds the change and the run goes on
// with it.
void KeyBindings::changed(const std::string& owner, const std::string& binding,
                          const std::string& control) {
    changed_.insert(owner);
    message_ = binding + ": " + control;
    if (std::string conflicts = conflictsOf(binding); !conflicts.empty()) {
        message_ += " (conflicts with " + conflicts + ")";
    }
    save();
    for (const auto& listener : listeners_) listener(map_);
}

void KeyBindings::resetToDefaults() {
    wait_.reset();
    const std::optional<float> mouse = map_.mouseSensitivity;
    map_ = game_;
    map_.mouseSensitivity = mouse;
    // Marks the names of the restored map, so that save finds these entries equal to the game's
    // and takes them out of the player's document.
    for (const KeyMap::Button& b : map_.buttons) changed_.insert(b.name);
    for (const KeyMap::Axis& a : map_.axes) changed_.insert(a.name);
    message_ = "the game's own bindings";
    save();
    for (const auto& listener : listeners_) listener(map_);
}

void KeyBindings::save() {
    if (playerFile_.empty()) {
        changed_.clear();
        return;
    }
    std::error_code ec;
    if (playerBroken_ && std::filesystem::exists(playerFile_, ec)) {
        const std::filesystem::path aside = asidePath(playerFile_);
        std::filesystem::rename(playerFile_, aside, ec);
        // changed_ and playerBroken_ are left as they are, so the next save tries the move again
        // and still knows what to write.
        if (ec) {
            message_ = "cannot move " + playerFile_.string() + " aside (" + ec.message() +
                       "); the bindings are kept for this run only";
            log::error("KeyBindings", message_);
            return;
        }
        log::warn("KeyBindings",
                  playerFile_.string() + " was not a key map; it is kept as " + aside.string());
    }
    playerBroken_ = false;
    for (const std::string& name : changed_) {
        const KeyMap::Button* button = map_.button(name);
        const KeyMap::Axis* axis = map_.axis(name);
        const char* section = button ? "buttons" : "axes";
        const bool asGiven = button ? (game_.button(name) && *game_.button(name) == *button)
                                    : (axis && game_.axis(name) && *game_.axis(name) == *axis);
        // An entry back at the game's value is removed, not stored, so later edits of the game's
        // map still reach the player.
        if (asGiven) {
            if (playerDoc_.contains(section)) playerDoc_[section].erase(name);
        } else if (button) {
            playerDoc_[section][name] = entryJson(*button);
        } else if (axis) {
            playerDoc_[section][name] = entryJson(*axis);
        }
    }
    changed_.clear();
    const std::filesystem::path temporary = playerFile_.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << playerDoc_.dump(2) << '\n';
        // close flushes what is still buffered, so a full disk may show up only here. playerDoc_
        // keeps the edits although changed_ is now empty, so a later save writes them too.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            message_ =
                "cannot write " + temporary.string() + "; the bindings are kept for this run only";
            log::error("KeyBindings", message_);
            return;
        }
    }
    // Renamed over the old file, so a crash leaves the old map or the new one, never half.
    std::filesystem::rename(temporary, playerFile_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        message_ = "cannot save the bindings to " + playerFile_.string();
        log::error("KeyBindings", message_);
    }
}

}  // namespace engine
