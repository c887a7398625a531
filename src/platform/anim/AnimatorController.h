#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// If: a trigger is set or a bool is true. IfNot: a bool is false. Greater/Less: a float or
// int against the threshold. Equals/NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

std::string_view parameterTypeName(AnimatorParameterType type);
std::string_view conditionModeName(AnimatorConditionMode mode);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    // The starting value; only the one of the parameter's type is read. Triggers start unset.
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "*";

    std::string from;  // a state of the layer, or "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    // Normalized time of the state being left. For a looping state below 1 it is reached in
    // every cycle, from that point to the cycle's end.
    float exitTime = 1;
    float duration = 0;  // crossfade seconds; during the fade the new state is current
    // Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = false;

    bool fromAnyState() const { return from == kAnyState; }
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip of the controller; empty: length 0, finished at once
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying `speed`, or empty
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* findState(std::string_view name) const;
};

// A state machine description, shared read-only by every animator that runs it.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* findParameter(std::string_view name) const;
    const AnimationClip* findClip(std::string_view name) const;

    // Whether every name resolves and every condition fits its parameter; if not, says what
    // is wrong (naming the layer, state or transition) in `error`.
    bool validate(std::string* error) const;

    // The JSON form:
    //   {"parameters": [{"name", "type": "Trigger|Bool|Float|Int", "default"}],
    //    "clips": [{"name", "length", "loop", "events": [{"time", "function", "argument"}]}],
    //    "layers": [{"name", "defaultWeight", "defaultState",
    //                "states": [{"name", "clip", "speed", "speedParameter"}],
    //                "transitions": [{"from", "to", "hasExitTime", "exitTime", "duration",
    //                                 "canTransitionToSelf",
    //                                 "conditions": [{"parameter", "mode", "threshold"}]}]}]}
    // Only names, types and clip lengths are required; a condition's mode defaults to If,
    // the rest as above.
    static std::optional<AnimatorController> fromJson(const nlohmann::json& json,
                                                      std::string* error);
};

// Reads a controller from a JSON file (the game keeps them in data/anim/); null on failure,
// with the reason, prefixed by the path, in `error`.
std::shared_ptr<const AnimatorController> loadAnimatorController(const std::filesystem::path& path,
                                                                 std::string* error);

}  // namespace engine
