/*
 * Keeps the current level of each button, key and axis, and turns changes of level into one-frame
 * edges. The setters follow one path: compare with the stored value, report a difference to the
 * observer, then store it, so an observer still reads the old state. Getters read without creating
 * entries. endFrame has to run after the frame's readers and before the next writes, or an edge is
 * lost or seen twice.
 */
#include "platform/core/Input.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Indexed by the numeric value of KeyCode, so the order must match the enum exactly; a key
// inserted in one place only would shift the names after it.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None",    "A",        "B",         "C",         "D",          "E",           "F",
    "G",       "H",        "I",         "J",         "K",          "L",           "M",
    "N",       "O",        "P",         "Q",         "R",          "S",           "T",
    "U",       "V",        "W",         "X",         "Y",          "Z",           "Alpha0",
    "Alpha1",  "Alpha2",   "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",  "Alpha9",   "Keypad0",   "Keypad1",   "Keypad2",    "Keypad3",     "Keypad4",
    "Keypad5", "Keypad6",  "Keypad7",   "Keypad8",   "Keypad9",    "Space",       "Return",
    "Escape",  "Tab",      "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "UpArrow",   "DownArrow", "LeftArrow",  "RightArrow",  "F1",
    "F2",      "F3",       "F4",        "F5",        "F6",         "F7",          "F8",
    "F9",      "F10",      "F11",       "F12",       "BackQuote",  "Mouse0",      "Mouse1",
    "Mouse2",
};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view keyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

// Starts at 1, so "None" gives nullopt just as an unknown name does, and callers never get
// KeyCode::None back.
std::optional<KeyCode> keyFromName(std::string_view name) {
    for (size_t i = 1; i < kKeyNames.size(); ++i) {
        if (equalsIgnoreCase(kKeyNames[i], name)) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

// Edges come from a change of level, so a repeated down adds none. Down and up within one frame
// leave pressed and released both true with held false, and a quick tap is not missed.
void Input::press(State& s, bool down) {
    if (down && !s.held) s.pressed = true;
    if (!down && s.held) s.released = true;
    s.held = down;
}

void Input::observe(const InputEvent& event) {
    if (observing()) observer_(event, stage_);
}

// Observes before raising depth_, because observing() needs a depth of 0. A nested operation finds
// the depth at 1 or more and goes unreported.
Input::Operation Input::operate(const InputEvent& event) {
    observe(event);
    ++depth_;
    return Operation(this);
}

void Input::setButton(std::string_view name, bool down) {
    auto it = buttons_.find(std::string(name));
    // A first release of an unknown button creates an entry but makes neither an edge nor a
    // report, as held starts false.
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), State{}).first;
    if (it->second.held != down) {
        observe({InputEvent::Kind::Button, std::string(name), {}, down ? 1.0f : 0.0f});
    }
    press(it->second, down);
}

const Input::State* Input::find(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::getButton(std::string_view name) const {
    const State* s = find(name);
    return s && s->held;
}
bool Input::getButtonDown(std::string_view name) const {
    const State* s = find(name);
    return s && s->pressed;
}
bool Input::getButtonUp(std::string_view name) const {
    const State* s = find(name);
    return s && s->released;
}

void Input::setAxis(std::string_view name, float value) {
    // A new axis starts at 0, so setting it to 0 first reports nothing.
    float& axis = axes_[std::string(name)];
    if (axis != value) observe({InputEvent::Kind::Axis, std::string(name), {}, value});
    axis = value;
}

float Input::getAxis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setKey(KeyCode key, bool down) {
    // The key indexes the array directly and must be below KeyCode::Count.
    State& state = keys_[static_cast<int>(key)];
    if (state.held != down) {
        observe({InputEvent::Kind::Key, std::string(keyName(key)), {}, down ? 1.0f : 0.0f});
    }
    press(state, down);
}
bool Input::getKey(KeyCode key) const {
    return keys_[static_cast<int>(key)].held;
}
bool Input::getKeyDown(KeyCode key) const {
    return keys_[static_cast<int>(key)].pressed;
}
bool Input::getKeyUp(KeyCode key) const {
    return keys_[static_cast<int>(key)].released;
}

// held and the axes carry over to the next frame; only the edges end here.
void Input::endFrame() {
    for (auto& [name, s] : buttons_) s.pressed = s.released = false;
    for (State& s : keys_) s.pressed = s.released = false;
}

// Held buttons and keys drop without a released edge or a report. The observer, stage, depth and
// cursor flags stay as they are.
void Input::reset() {
    buttons_.clear();
    axes_.clear();
    for (State& s : keys_) s = State{};
}

}  // namespace engine
