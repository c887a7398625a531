/*
 * Turns a JSON description of an animator's state machine into a checked AnimatorController.
 * loadAnimatorController parses the file and passes the document to fromJson, which reads
 * parameters, clips and layers and then calls validate on the result. The read functions look at
 * form alone (known keys, JSON types, enum names) and throw JsonError; the validate functions look
 * at meaning (unique names, references, ranges) and return false with a message. fromJson catches
 * what the readers throw and returns an empty optional, so its callers see one kind of failure.
 * The first fault found ends the work.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// The values readEnum can accept for a parameter's type, in the order its error message lists
// them. A new enumerator has to be added here and in parameterTypeName, or JSON cannot name it.
constexpr AnimatorParameterType kParameterTypes[] = {
    AnimatorParameterType::Trigger, AnimatorParameterType::Bool, AnimatorParameterType::Float,
    AnimatorParameterType::Int};
// The same for a condition's mode, paired with conditionModeName.
constexpr AnimatorConditionMode kConditionModes[] = {
    AnimatorConditionMode::If,   AnimatorConditionMode::IfNot,  AnimatorConditionMode::Greater,
    AnimatorConditionMode::Less, AnimatorConditionMode::Equals, AnimatorConditionMode::NotEqual};

// A Trigger can only be tested with If, and a Float only with Greater or Less: Equals on a Float
// is refused, while on an Int it passes.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If:
            return type == T::Trigger || type == T::Bool;
        case M::IfNot:
            return type == T::Bool;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return false;
}

std::string inQuotes(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Validation lets a layer have an empty name, so such a layer is identified by its zero-based
// index.
std::string layerLabel(const AnimatorLayer& layer, size_t index) {
    return layer.name.empty() ? "layer " + std::to_string(index) : "layer " + inQuotes(layer.name);
}

std::string transitionLabel(const AnimatorTransition& t, size_t index) {
    return "transition " + std::to_string(index) + " (" + t.from + " -> " + t.to + ")";
}

// Returns false in every case, so that a check can report and leave in one statement. A null error
// drops the message.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Infinity satisfies v >= 0, so isfinite is what turns it away.
bool finiteAtLeastZero(float v) {
    return std::isfinite(v) && v >= 0;
}

// Checks one clip by itself; that its name is present and unique is checked in validate.
bool validateClip(const AnimationClip& clip, std::string* error) {
    const std::string where = "clip " + inQuotes(clip.name) + ": ";
    if (!finiteAtLeastZero(clip.length)) {
        return fail(error, where + "length must be a finite number of 0 or more");
    }
    // The length is known to be 0 or more here, so this catches exactly 0, which would leave a
    // loop no cycle to repeat.
    if (clip.loop && clip.length <= 0) return fail(error, where + "a looping clip needs a length");
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& e = clip.events[i];
        const std::string at = where + "event " + std::to_string(i) + ": ";
        if (e.function.empty()) return fail(error, at + "no function");
        // Both ends count as inside: in a clip of length 2 an event at 2.0 passes and one at 2.1
        // fails. NaN makes both comparisons false, hence the separate isfinite test.
        if (!std::isfinite(e.time) || e.time < 0 || e.time > clip.length) {
            return fail(error, at + "time must lie within the clip's length");
        }
        // readClip produces no other kinds, so this matters for controllers that are filled in by
        // code.
        if (!e.argument.isNone() && !e.argument.is<int>() && !e.argument.is<float>() &&
            !e.argument.is<std::string>()) {
            return fail(error, at + "the argument must be an int, a float or a string");
        }
    }
    return true;
}

// Takes the whole controller as well as the layer, because states refer to its clips and
// parameters by name, and conditions to its parameters.
bool validateLayer(const AnimatorController& c, const AnimatorLayer& layer, size_t index,
                   std::string* error) {
    const std::string where = layerLabel(layer, index) + ": ";
    if (!std::isfinite(layer.defaultWeight) || layer.defaultWeight < 0 || layer.defaultWeight > 1) {
        return fail(error, where + "defaultWeight must lie within 0..1");
    }
    // An empty defaultState stands for the first state, so there has to be one.
    if (layer.states.empty()) return fail(error, where + "no states");
    std::set<std::string, std::less<>> names;
    for (const AnimatorState& s : layer.states) {
        const std::string at = where + "state " + inQuotes(s.name) + ": ";
        // '*' in a transition's `from` means any state, so a state of that name could not be told
        // apart as a source.
        if (s.name.empty() || s.name == AnimatorTransition::kAnyState) {
            return fail(error, where + "a state needs a name other than '*'");
        }
        // findState returns the first match, so a second state of the same name could not be
        // reached by name.
        if (!names.insert(s.name).second) return fail(error, at + "the name is used twice");
        if (!s.clip.empty() && !c.findClip(s.clip)) {
            return fail(error, at + "unknown clip " + inQuotes(s.clip));
        }
        // Zero and negative speeds pass; only NaN and the infinities are refused.
        if (!std::isfinite(s.speed)) return fail(error, at + "speed must be finite");
        if (!s.speedParameter.empty()) {
            const AnimatorParameter* p = c.findParameter(s.speedParameter);
            if (!p) return fail(error, at + "unknown parameter " + inQuotes(s.speedParameter));
            if (p->type != AnimatorParameterType::Float) {
                return fail(error, at + "speed parameter " + inQuotes(s.speedParameter) +
                                       " must be a Float");
            }
        }
    }
    if (!layer.defaultState.empty() && !layer.findState(layer.defaultState)) {
        return fail(error, where + "unknown default state " + inQuotes(layer.defaultState));
    }
    for (size_t i = 0; i < layer.transitions.size(); ++i) {
        const AnimatorTransition& t = layer.transitions[i];
        const std::string at = where + transitionLabel(t, i) + ": ";
        if (!t.fromAnyState() && !layer.findState(t.from)) {
            return fail(error, at + "unknown state " + inQuotes(t.from));
        }
        // '*' gets no exemption here as it does for `from`: no state can bear that name, so it is
        // reported as unknown.
        if (!layer.findState(t.to)) return fail(error, at + "unknown state " + inQuotes(t.to));
        // An ordinary transition from a state to itself, such as Run -> Run, passes without the
        // flag and is refused with it.
        if (t.canTransitionToSelf && !t.fromAnyState()) {
            return fail(error, at + "canTransitionToSelf applies to any-state transitions only");
        }
        // Without a condition an any-state transition would fire on every frame.
        if (t.fromAnyState() && t.conditions.empty()) {
            return fail(error, at + "an any-state transition needs a condition");
        }
        // There is no upper limit: 2.5 is accepted and means two and a half plays of the state.
        // The value is checked even when hasExitTime is false.
        if (!finiteAtLeastZero(t.exitTime)) {
            return fail(error, at + "exitTime must be a finite number of 0 or more");
        }
        if (!finiteAtLeastZero(t.duration)) {
            return fail(error, at + "duration must be a finite number of 0 or more");
        }
        for (const AnimatorCondition& cond : t.conditions) {
            const AnimatorParameter* p = c.findParameter(cond.parameter);
            if (!p) return fail(error, at + "unknown parameter " + inQuotes(cond.parameter));
            // The parameter's type is known only after the lookup, which is why a mode cannot be
            // judged while the JSON is being read.
            if (!modeFits(cond.mode, p->type)) {
                return fail(error, at + "mode " + std::string(conditionModeName(cond.mode)) +
                                       " does not fit " + std::string(parameterTypeName(p->type)) +
                                       " parameter " + inQuotes(p->name));
            }
            // Checked for every mode, even If and IfNot, which have no use for a threshold.
            if (!std::isfinite(cond.threshold)) {
                return fail(error, at + "the threshold must be finite");
            }
        }
    }
    return true;
}

// ---- JSON reading: a failure throws with the path of the element at fault ---------------

struct JsonError {
    // The finished text, with the element's path already in front, ready to be handed to the
    // caller.
    std::string message;
};

// Being noreturn lets readEnum end without a return and lets a switch case end without a break.
[[noreturn]] void raise(const std::string& where, const std::string& what) {
    throw JsonError{where + ": " + what};
}

// Called on an object before its members are read. Most members are optional, so a misspelled key
// such as "exitTme" would otherwise be passed over and the default used in its place.
void allowKeys(const json& object, const std::string& where,
               std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) raise(where, "must be an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || key == k;
        if (!known) raise(where, "unknown key " + inQuotes(key));
    }
}

// The pointer leads into the document and lasts as long as the document is unchanged. A JSON null
// counts as present, so "loop": null fails the type check instead of taking the default.
const json* member(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// `required` asks for the key, not for content: an empty string passes here, and validation
// decides where a name may be empty.
std::string readString(const json& object, std::string_view key, const std::string& where,
                       bool required) {
    const json* v = member(object, key);
    if (!v) {
        if (required) raise(where, "missing " + inQuotes(key));
        return {};
    }
    if (!v->is_string()) raise(where, inQuotes(key) + " must be a string");
    return v->get<std::string>();
}

// Whole numbers are accepted too, so 1 and 1.0 read alike. The range is left to validation.
float readNumber(const json& object, std::string_view key, const std::string& where, float fallback,
                 bool required = false) {
    const json* v = member(object, key);
    if (!v) {
        if (required) raise(where, "missing " + inQuotes(key));
        return fallback;
    }
    if (!v->is_number()) raise(where, inQuotes(key) + " must be a number");
    return v->get<float>();
}

// Strict about the type: 0, 1 and "true" are all refused.
bool readBool(const json& object, std::string_view key, const std::string& where, bool fallback) {
    const json* v = member(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) raise(where, inQuotes(key) + " must be true or false");
    return v->get<bool>();
}

// Hands back a reference into the document, or to a shared empty list when the key is absent, so
// callers can loop without a null check. The empty list is static because a reference to a local
// one would dangle.
const json& readArray(const json& object, std::string_view key, const std::string& where) {
    static const json kEmpty = json::array();
    const json* v = member(object, key);
    if (!v) return kEmpty;
    if (!v->is_array()) raise(where, inQuotes(key) + " must be a list");
    return *v;
}

// Compares the text with nameOf for each value, so reading and printing share one spelling, and
// case matters. "float" as a parameter type gives "bad type 'float' (one of Trigger, Bool, Float,
// Int)".
template <class E, size_t N, class NameOf>
E readEnum(const json& object, std::string_view key, const std::string& where, const E (&values)[N],
           NameOf nameOf, std::string_view what, std::optional<E> fallback = std::nullopt) {
    // The fallback covers an absent key only; a key with a wrong name in it still raises.
    if (fallback && !member(object, key)) return *fallback;
    const std::string text = readString(object, key, where, true);
    for (E e : values) {
        if (nameOf(e) == text) return e;
    }
    std::string choices;
    for (E e : values) choices += (choices.empty() ? "" : ", ") + std::string(nameOf(e));
    raise(where, "bad " + std::string(what) + " " + inQuotes(text) + " (one of " + choices + ")");
}

// Runs before the item has been checked, so it must cope with any JSON value: without a string
// "name" it falls back to the index, as in "clip 3".
std::string itemLabel(const json& item, std::string_view kind, size_t index) {
    if (item.is_object()) {
        auto it = item.find("name");
        if (it != item.end() && it->is_string()) {
            return std::string(kind) + " " + inQuotes(it->get<std::string>());
        }
    }
    return std::string(kind) + " " + std::to_string(index);
}

AnimatorParameter readParameter(const json& j, const std::string& where) {
    allowKeys(j, where, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = readString(j, "name", where, true);
    p.type = readEnum(j, "type", where, kParameterTypes, parameterTypeName, "type");
    // The type has to be read before this, as it decides which field the default goes to and what
    // JSON type it must have.
    if (const json* d = member(j, "default")) {
        switch (p.type) {
            case AnimatorParameterType::Trigger:
                raise(where, "a trigger has no default");
            case AnimatorParameterType::Bool:
                // The key is known to be present, so the fallback passed here and for Float is not
                // used.
                p.defaultBool = readBool(j, "default", where, false);
                break;
            case AnimatorParameterType::Float:
                p.defaultFloat = readNumber(j, "default", where, 0);
                break;
            case AnimatorParameterType::Int:
                // The parser stores 3.0 as a floating-point number, so only a plain 3 is accepted
                // for an Int.
                if (!d->is_number_integer()) raise(where, "'default' must be an integer");
                p.defaultInt = d->get<int>();
                break;
        }
    }
    return p;
}

AnimationClip readClip(const json& j, const std::string& where) {
    allowKeys(j, where, {"name", "length", "loop", "events"});
    AnimationClip clip;
    clip.name = readString(j, "name", where, true);
    clip.length = readNumber(j, "length", where, 0, true);
    clip.loop = readBool(j, "loop", where, false);
    const json& events = readArray(j, "events", where);
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string at = where + ", event " + std::to_string(i);
        const json& e = events[i];
        allowKeys(e, at, {"time", "function", "argument"});
        AnimationEvent event;
        event.time = readNumber(e, "time", at, 0, true);
        event.function = readString(e, "function", at, true);
        if (const json* a = member(e, "argument")) {
            // is_number is true for integers as well, so this test has to come first: 2 becomes an
            // int and 2.0 a float.
            if (a->is_number_integer()) {
                event.argument = a->get<int>();
            } else if (a->is_number()) {
                event.argument = a->get<float>();
            } else if (a->is_string()) {
                event.argument = a->get<std::string>();
            } else {
                // True, false, null, lists and objects end up here.
                raise(at, "'argument' must be an int, a float or a string");
            }
        }
        clip.events.push_back(std::move(event));
    }
    return clip;
}

// Whether the states and parameters named here exist, and whether the flags go together, is left
// to validateLayer.
AnimatorTransition readTransition(const json& j, const std::string& where) {
    allowKeys(
        j, where,
        {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
    AnimatorTransition t;
    t.from = readString(j, "from", where, true);
    t.to = readString(j, "to", where, true);
    t.hasExitTime = readBool(j, "hasExitTime", where, false);
    // Passes the field's own initial value as the fallback, so the default of 1 is written only in
    // the struct.
    t.exitTime = readNumber(j, "exitTime", where, t.exitTime);
    t.duration = readNumber(j, "duration", where, 0);
    t.canTransitionToSelf = readBool(j, "canTransitionToSelf", where, false);
    const json& conditions = readArray(j, "conditions", where);
    for (size_t i = 0; i < conditions.size(); ++i) {
        const std::string at = where + ", condition " + std::to_string(i);
        const json& c = conditions[i];
        allowKeys(c, at, {"parameter", "mode", "threshold"});
        AnimatorCondition cond;
        cond.parameter = readString(c, "parameter", at, true);
        // {"parameter": "jump"} is thus a complete condition for a Trigger or Bool; for a Float or
        // Int the default mode is refused later by modeFits. The explicit std::optional is needed
        // because E could not be deduced from a bare enumerator.
        cond.mode = readEnum(c, "mode", at, kConditionModes, conditionModeName, "mode",
                             std::optional(AnimatorConditionMode::If));
        cond.threshold = readNumber(c, "threshold", at, 0);
        t.conditions.push_back(std::move(cond));
    }
    return t;
}

// Each nested element adds to `where`, so a message carries the full path, such as "layer 'Base',
// state 'Run': missing 'name'" without the quoted name when there is none to show.
AnimatorLayer readLayer(const json& j, const std::string& where) {
    allowKeys(j, where, {"name", "defaultWeight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    // The key is required, but an empty string is let through and accepted by validation.
    layer.name = readString(j, "name", where, true);
    layer.defaultWeight = readNumber(j, "defaultWeight", where, 1);
    layer.defaultState = readString(j, "defaultState", where, false);
    // A missing list reads as empty and is then reported by validateLayer as "no states".
    const json& states = readArray(j, "states", where);
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string at = where + ", " + itemLabel(states[i], "state", i);
        allowKeys(states[i], at, {"name", "clip", "speed", "speedParameter"});
        AnimatorState s;
        s.name = readString(states[i], "name", at, true);
        s.clip = readString(states[i], "clip", at, false);
        s.speed = readNumber(states[i], "speed", at, 1);
        s.speedParameter = readString(states[i], "speedParameter", at, false);
        layer.states.push_back(std::move(s));
    }
    const json& transitions = readArray(j, "transitions", where);
    for (size_t i = 0; i < transitions.size(); ++i) {
        // Transitions have no name of their own, so their path uses the index.
        layer.transitions.push_back(
            readTransition(transitions[i], where + ", transition " + std::to_string(i)));
    }
    return layer;
}

}  // namespace

// These spellings are also what readEnum accepts, so changing one changes the file format. The
// views point to literals and stay valid for the whole run.
std::string_view parameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "Trigger";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
    }
    return "?";
}

// Tied to the file format in the same way as parameterTypeName.
std::string_view conditionModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// An exact, case-sensitive linear search. The pointer leads into `states` and is invalidated when
// that vector reallocates.
const AnimatorState* AnimatorLayer::findState(std::string_view name) const {
    for (const AnimatorState& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Same search and same pointer lifetime as findState, over `parameters`.
const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Same again over `clips`; an empty clip name in a state is handled by the caller and not looked
// up.
const AnimationClip* AnimatorController::findClip(std::string_view name) const {
    for (const AnimationClip& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Goes through parameters, then clips, then layers, so the entries a layer refers to have passed
// their own checks by then. `error` is written only on failure.
bool AnimatorController::validate(std::string* error) const {
    std::set<std::string, std::less<>> names;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty()) return fail(error, "a parameter needs a name");
        if (!names.insert(p.name).second) {
            return fail(error, "parameter " + inQuotes(p.name) + " is declared twice");
        }
        // Bool and Int have no non-finite values, and defaultFloat is ignored for a parameter of
        // another type.
        if (p.type == AnimatorParameterType::Float && !std::isfinite(p.defaultFloat)) {
            return fail(error, "parameter " + inQuotes(p.name) + ": the default must be finite");
        }
    }
    // Names need to be unique only within their kind: a parameter and a clip may both be called
    // "run".
    names.clear();
    for (const AnimationClip& clip : clips) {
        if (clip.name.empty()) return fail(error, "a clip needs a name");
        if (!names.insert(clip.name).second) {
            return fail(error, "clip " + inQuotes(clip.name) + " is declared twice");
        }
        // The message has already been written by the callee, so only the result is passed on.
        if (!validateClip(clip, error)) return false;
    }
    names.clear();
    for (size_t i = 0; i < layers.size(); ++i) {
        // Unnamed layers stay out of the set, so several of them may exist side by side.
        if (!layers[i].name.empty() && !names.insert(layers[i].name).second) {
            return fail(error, "layer " + inQuotes(layers[i].name) + " is declared twice");
        }
        if (!validateLayer(*this, layers[i], i, error)) return false;
    }
    return true;
}

std::optional<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j,
                                                               std::string* error) {
    AnimatorController c;
    try {
        allowKeys(j, "controller", {"parameters", "clips", "layers"});
        const json& parameters = readArray(j, "parameters", "controller");
        for (size_t i = 0; i < parameters.size(); ++i) {
            // The label is built from the raw item first, so that even an item that is not an
            // object can be named in the error.
            c.parameters.push_back(
                readParameter(parameters[i], itemLabel(parameters[i], "parameter", i)));
        }
        const json& clips = readArray(j, "clips", "controller");
        for (size_t i = 0; i < clips.size(); ++i) {
            c.clips.push_back(readClip(clips[i], itemLabel(clips[i], "clip", i)));
        }
        const json& layers = readArray(j, "layers", "controller");
        for (size_t i = 0; i < layers.size(); ++i) {
            c.layers.push_back(readLayer(layers[i], itemLabel(layers[i], "layer", i)));
        }
    } catch (const JsonError& e) {
        fail(error, e.message);
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Numbers out of range for their C++ type.
        fail(error, e.what());
        return std::nullopt;
    }
    // The readers accept a dangling name or a negative length, so nothing is returned until this
    // has passed.
    if (!c.validate(error)) return std::nullopt;
    return c;
}

std::shared_ptr<const AnimatorController> loadAnimatorController(const std::filesystem::path& path,
                                                                 std::string* error) {
    const std::string where = path.string() + ": ";
    // Opening a missing file does not throw; it leaves the stream in a failed state, which the
    // next test sees.
    std::ifstream in(path);
    if (!in) {
        fail(error, where + "cannot open the file");
        return nullptr;
    }
    json j;
    try {
        // An empty file is a parse error as well.
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        // The parser's message says where in the file it stopped.
        fail(error, where + "not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    // Collected locally so that the path can be put in front, and so that a null `error` needs no
    // special case here.
    std::string why;
    auto controller = AnimatorController::fromJson(j, &why);
    if (!controller) {
        fail(error, where + why);
        return nullptr;
    }
    // Moves the controller into shared, const storage, so its users can share one copy that they
    // cannot change through this pointer.
    return std::make_shared<const AnimatorController>(std::move(*controller));
}

}  // namespace engine
