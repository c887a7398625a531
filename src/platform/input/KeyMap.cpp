/*
 * Reads key maps from JSON and lays one over another. load gets the text and hands it to parse,
 * which walks the sections and has a Reader turn each entry into a button or an axis; merge then
 * puts a second map over the first. Mistakes don't stop a load: they are logged, added to the
 * caller's list when there is one, and the faulty part is left out, so the caller gets a map in
 * any case, at worst an empty one. SDL converts the gamepad names, so its spelling is the one used
 * in the files.
 */
#include "platform/input/KeyMap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Converts entries one at a time and carries what a complaint needs. source_ is a reference, so
// the string given to the constructor must outlive the Reader; in parse it is the caller's
// argument.
class Reader {
  public:
    Reader(const std::string& source, std::vector<std::string>* problems)
        : source_(source), problems_(problems) {}

    // The entry is a path into the file with indexes from 0: a bad second key of Jump is reported
    // as buttons.Jump.keys[1].
    void problem(const std::string& entry, const std::string& what) {
        const std::string line = source_ + ": entry " + entry + ": " + what + " (skipped)";
        log::warn("KeyMap", line);
        if (problems_) problems_->push_back(line);
    }

    // A list of key names; false when the entry is unusable as a whole.
    bool keys(const json& value, const std::string& entry, std::vector<KeyCode>& out) {
        if (!value.is_array()) {
            problem(entry, "expected a list of key names");
            return false;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string at = entry + "[" + std::to_string(i) + "]";
            if (!value[i].is_string()) {
                problem(at, "expected a key name");
                continue;
            }
            const auto key = keyFromName(value[i].get<std::string>());
            // None is refused like an unknown name, so a list never receives it. Only the bad item
            // is skipped: ["F", 5] gives just F.
            if (!key || *key == KeyCode::None) {
                problem(at, "unknown key '" + value[i].get<std::string>() + "'");
                continue;
            }
            out.push_back(*key);
        }
        return true;
    }

    std::optional<PadControl> pad(const json& value, const std::string& entry) {
        if (!value.is_string()) {
            problem(entry, "expected a gamepad control name");
            return std::nullopt;
        }
        auto control = padControlFromName(value.get<std::string>());
        if (!control) problem(entry, "unknown gamepad control '" + value.get<std::string>() + "'");
        return control;
    }

    std::optional<KeyMap::Button> button(const std::string& name, const json& value) {
        const std::string entry = "buttons." + name;
        if (!value.is_object()) {
            problem(entry, "expected an object with \"keys\" and/or \"gamepad\"");
            return std::nullopt;
        }
        // Absent fields stay empty, so an entry {} is a button with no controls; merged over the
        // game's map, it clears that button's binding.
        KeyMap::Button b{name, {}, {}};
        for (const auto& [field, v] : value.items()) {
            if (field == "keys") {
                keys(v, entry + ".keys", b.keys);
            } else if (field == "gamepad") {
                if (!v.is_array()) {
                    problem(entry + ".gamepad", "expected a list of gamepad control names");
                    continue;
                }
                for (size_t i = 0; i < v.size(); ++i) {
                    if (auto c = pad(v[i], entry + ".gamepad[" + std::to_string(i) + "]")) {
                        b.gamepad.push_back(*c);
                    }
                }
            } else {
                problem(entry + "." + field, "unknown field");
            }
        }
        return b;
    }

    std::optional<KeyMap::Axis> axis(const std::string& name, const json& value) {
        const std::string entry = "axes." + name;
        if (!value.is_object()) {
            problem(entry, "expected an object with \"positive\", \"negative\" and/or \"gamepad\"");
            return std::nullopt;
        }
        KeyMap::Axis a;
        a.name = name;
        for (const auto& [field, v] : value.items()) {
            const std::string at = entry + "." + field;
            if (field == "positive") {
                keys(v, at, a.positive);
            } else if (field == "negative") {
                keys(v, at, a.negative);
            } else if (field == "gamepad") {
                auto c = pad(v, at);
                // An axis needs an analog control, so "a" is reported here though SDL knows it. A
                // failed lookup was already reported by pad and needs no second message.
                if (c && !c->axis) {
                    problem(at, "'" + v.get<std::string>() + "' is a button, not an axis");
                } else if (c) {
                    a.gamepad = c;
                }
            } else if (field == "invert") {
                if (v.is_boolean()) {
                    a.invert = v.get<bool>();
                } else {
                    problem(at, "expected true or false");
                }
            } else if (field == "digital") {
                if (v.is_boolean()) {
                    a.digital = v.get<bool>();
                } else {
                    problem(at, "expected true or false");
                }
            } else if (field == "deadZone") {
                // The type is tested first, as get throws on a string. 0 and 0.5 are accepted; 1
                // is reported and the default stays.
                if (v.is_number() && v.get<double>() >= 0 && v.get<double>() < 1) {
                    a.deadZone = v.get<float>();
                } else {
                    problem(at, "expected a number from 0 up to (not including) 1");
                }
            } else {
                problem(at, "unknown field");
            }
        }
        return a;
    }

  private:
    const std::string& source_;
    std::vector<std::string>* problems_;
};

}  // namespace

std::optional<PadControl> padControlFromName(std::string_view name) {
    const std::string n(name);
    // SDL numbers buttons and axes separately, both from 0: a and leftx are each code 0, and only
    // the axis flag tells them apart.
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) return PadControl{false, static_cast<int>(b)};
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(n.c_str());
    if (a != SDL_CONTROLLER_AXIS_INVALID) return PadControl{true, static_cast<int>(a)};
    return std::nullopt;
}

std::string padControlName(const PadControl& control) {
    const char* name =
        control.axis
            ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(control.code))
            : SDL_GameControllerGetStringForButton(
                  static_cast<SDL_GameControllerButton>(control.code));
    // SDL returns null for a code it has no name for, and a std::string can't be built from null.
    return name ? name : "";
}

KeyMap KeyMap::parse(std::string_view text, const std::string& source,
                     std::vector<std::string>* problems) {
    Reader r(source, problems);
    KeyMap map;
    // The null is the absent callback and false turns exceptions off, so bad JSON comes back as a
    // discarded value and is reported like other mistakes.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        r.problem("(whole file)", "not a JSON object");
        return map;
    }
    // ordered_json keeps the file's order, so the buttons and axes, and the rows listed from them,
    // follow it.
    for (const auto& [section, value] : doc.items()) {
        if (section == "buttons" || section == "axes") {
            if (!value.is_object()) {
                r.problem(section, "expected an object of names");
                continue;
            }
            for (const auto& [name, entry] : value.items()) {
                if (section == "buttons") {
                    if (auto b = r.button(name, entry)) map.buttons.push_back(std::move(*b));
                } else if (auto a = r.axis(name, entry)) {
                    map.axes.push_back(std::move(*a));
                }
            }
        } else if (section == "mouse") {
            const json* s = value.is_object() && value.contains("sensitivity")
                                ? &value["sensitivity"]
                                : nullptr;
            if (s && s->is_number() && std::isfinite(s->get<double>())) {
                map.mouseSensitivity = s->get<float>();
            } else {
                r.problem("mouse.sensitivity", "expected a number");
            }
        } else {
            r.problem(section, "unknown section (buttons, axes, mouse)");
        }
    }
    return map;
}

KeyMap KeyMap::load(const std::filesystem::path& file, std::vector<std::string>* problems) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested. An empty file sets the fail bit of text, not of in, and is
    // then reported by parse as not a JSON object.
    if (!in || in.bad()) {
        const std::string line = file.string() + ": cannot read the key map";
        log::error("KeyMap", line);
        if (problems) problems->push_back(line);
        return {};
    }
    return parse(text.str(), file.string(), problems);
}

KeyMap KeyMap::loadLayered(const std::filesystem::path& gameFile,
                           const std::filesystem::path& playerFile,
                           std::vector<std::string>* problems) {
    KeyMap map = load(gameFile, problems);
    std::error_code ec;
    // A missing player file is passed over without a report, while a game file that can't be read
    // is reported and gives an empty map to merge into.
    if (!playerFile.empty() && std::filesystem::exists(playerFile, ec)) {
        map.merge(load(playerFile, problems));
    }
    return map;
}

// Replaces an entry of the same name as a whole, not field by field: if the game gives Jump a key
// and a gamepad control and the player's entry lists only keys, the gamepad control is gone.
// Replaced entries keep their place and new ones go to the end.
void KeyMap::merge(const KeyMap& over) {
    if (over.mouseSensitivity) mouseSensitivity = over.mouseSensitivity;
    for (const Button& b : over.buttons) {
        auto it = std::find_if(buttons.begin(), buttons.end(),
                               [&](const Button& x) { return x.name == b.name; });
        if (it == buttons.end()) {
            buttons.push_back(b);
        } else {
            *it = b;
        }
    }
    for (const Axis& a : over.axes) {
        auto it =
            std::find_if(axes.begin(), axes.end(), [&](const Axis& x) { return x.name == a.name; });
        if (it == axes.end()) {
            axes.push_back(a);
        } else {
            *it = a;
        }
    }
}

// The pointer leads into the vector, so it is good only until the map is changed or replaced. Null
// means an unknown name.
const KeyMap::Button* KeyMap::button(std::string_view name) const {
    for (const Button& b : buttons) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

const KeyMap::Axis* KeyMap::axis(std::string_view name) const {
    for (const Axis& a : axes) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

}  // namespace engine
