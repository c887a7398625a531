#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace engine {

// Normal: scaled time (a time scale of 0 freezes animation). UnscaledTime: real frame time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs a controller's state machines for one object in the per-frame step. For each layer, a
// frame first evaluates transitions (any-state ones, then the current state's, in order; the
// first that holds fires and consumes the triggers it tests), then advances the current
// state by delta time × `speed` × the state's speed and fires the clip events crossed.
//
// While a crossfade runs, only any-state transitions may interrupt it; the current state's
// own transitions wait for the fade to end. Only the current state's events fire. Speeds
// below 0 hold the pose (playing backwards is not supported).
class Animator : public Component {
    MM_COMPONENT(Animator, Component)

  public:
    static void describe(TypeBuilder<Animator>& t);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Resets parameters, weights and every layer to its default state. A controller that
    // does not validate is refused with a logged error (and the animator runs none).
    void setController(std::shared_ptr<const AnimatorController> controller);

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Parameters by name. An unknown name, or one of another type, is a warning (once per
    // name) and has no effect; reading it gives 0 or false. getBool reads triggers too.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // -1 for an unknown name.
    int layerIndex(std::string_view name) const;
    // Kept within 0..1; a non-finite weight or unknown layer is ignored with a warning.
    void setLayerWeight(int layer, float weight);
    float getLayerWeight(int layer) const;

    // Enters the state at once (ending any crossfade), at `normalizedTime` of its clip.
    void play(const std::string& state) { play(state, 0, 0); }
    void play(const std::string& state, int layer, float normalizedTime = 0);

    // Empty for an unknown layer or when no controller runs.
    const std::string& currentStateName(int layer = 0) const;
    // Time in the state over its clip's length: past 1 for a finished clip, whole and
    // fractional cycles for a looping one; 1 for a state of length 0.
    float normalizedTime(int layer = 0) const;
    bool isInState(std::string_view name, int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // For posing a crossfade: the state being faded out and how far the fade is (0..1).
    const std::string& previousStateName(int layer = 0) const;
    float previousNormalizedTime(int layer = 0) const;
    float transitionProgress(int layer = 0) const;

    // The parameters as one record by name (a trigger reads true while it is set; writing
    // true sets it, false resets it) and the layers as a list of {name, weight, state}
    // records with a writable weight: how the console and tests see and change them. Good
    // for the call that asked for them.
    Value parametersView();
    Value layersView();

    void update() override;

  private:
    // A layer as its view record sees it.
    using LayerView = std::pair<Animator*, int>;
    static FieldInfo parameterField(const std::string& name, AnimatorParameterType type);
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        const AnimatorTransition* data;
        int to;
        std::vector<Condition> conditions;
    };
    struct State {
        const AnimatorState* data;
        const AnimationClip* clip;         // null: length 0
        std::vector<size_t> eventsByTime;  // indices into the clip's events
        std::vector<size_t> transitions;   // the state's own, in order
        int speedParameter;                // -1 for none
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<size_t> anyState;
        int current = 0;
        double time = 0;       // seconds into the current state, unwrapped
        bool entered = false;  // whether the first advance (which fires start events) ran
        int previous = -1;     // the state fading out, or -1
        double previousTime = 0;
        double fadeElapsed = 0;
        double fadeDuration = 0;
        float weight = 1;
        uint64_t generation = 0;  // bumped on every state change, so events can tell
    };
    struct ParameterValue {
        AnimatorParameterType type;
        bool flag = false;  // bools and triggers
        float number = 0;
        int integer = 0;
    };

    void bind();
    const Layer* layerAt(int layer) const;
    // The parameter's index, or -1 (with a warning) when unknown or of another type.
    int parameterIndex(const std::string& name, AnimatorParameterType type) const;
    void warnOnce(const std::string& key, const std::string& message) const;

    double stateLength(const Layer& layer, int state) const;
    double stateSpeed(const Layer& layer, int state) const;
    bool exitTimeReached(const Layer& layer, float exitTime) const;
    bool conditionsHold(const Transition& t) const;
    void evaluateTransitions(Layer& layer);
    void enterState(Layer& layer, int state, double startTime, double fade);
    // False when an event handler stopped the update (the object was hidden or destroyed,
    // or the controller replaced).
    bool advance(size_t layerIndex, double delta);
    bool fireEvents(size_t layerIndex, double from, double to, bool includeFrom);
    void fire(const AnimationClip& clip, const AnimationEvent& event);

    std::shared_ptr<const AnimatorController> controller_;
    uint64_t bindGeneration_ = 0;
    std::vector<Layer> layers_;
    std::vector<ParameterValue> parameters_;
    mutable std::unordered_set<std::string> warned_;
    // The record of this controller's parameters, made when first asked for.
    std::unique_ptr<RecordInfo> parameterRecord_;
    std::vector<LayerView> layerViews_;
};

}  // namespace engine
