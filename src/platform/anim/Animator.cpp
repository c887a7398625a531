/*
 * Turns a controller's named states, transitions and parameters into index tables, then steps them
 * once per frame. setController() validates and bind() builds the tables; until that has happened
 * there are no layers and update() does nothing. Setters just write parameter values, which the
 * next update() reads when it evaluates transitions, layer by layer, before advancing time and
 * firing the clip events crossed. Event handlers can call back into this class, so two counters
 * guard the loops: bindGeneration_ changes when the tables are rebuilt, and a layer's generation
 * when its state changes. The view functions expose the same parameters and layers as reflection
 * values.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// currentStateName() and previousStateName() return references, so their "no state" answer needs a
// string that outlives the call.
const std::string kNoName;

// Events, fades and exit times compare accumulated frame times with this slack, so that
// 30 frames of 1/60 s reach exactly 0.5 s.
constexpr double kSlack = kTimeEpsilon;

// Turns negative, infinite and NaN inputs into 0, so that a bad speed or frame time holds playback
// still instead of corrupting the accumulated times.
double nonNegative(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

// The zero value of an operation's parameter, for an event that carries no argument.
Value zeroOf(ValueKind kind) {
    // The type of each literal selects the kind stored in the Value, hence 0.0f for a float and an
    // explicit std::string. Other kinds give an empty Value.
    switch (kind) {
        case ValueKind::Int:
            return 0;
        case ValueKind::Float:
            return 0.0f;
        case ValueKind::Bool:
            return false;
        case ValueKind::String:
            return std::string();
        default:
            return {};
    }
}

}  // namespace

// The read-only "state" field shows layer 0; the other layers are reached through the "layers"
// view.
void Animator::describe(TypeBuilder<Animator>& t) {
    MM_FIELDS(t, speed, updateMode).readOnly<std::string>("state", [](const Animator& a) {
        return a.currentStateName(0);
    });
    t.view("parameters", ValueKind::Record, "AnimatorParameters", [](Animator& a) {
         return a.parametersView();
     }).view("layers", ValueKind::List, "AnimatorLayer", [](Animator& a) {
        return a.layersView();
    });
    // play() is overloaded, so the cast picks the one-argument form. Play by name therefore acts
    // on layer 0 and starts the state from its beginning.
    t.op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger)
        .op("SetBool", &Animator::setBool)
        .op("SetFloat", &Animator::setFloat)
        .op("SetInteger", &Animator::setInteger)
        .op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
}

// Null is accepted and leaves the animator idle. A refused controller is treated the same way, so
// the one that ran before does not carry on. Validation has to come first because bind() uses the
// indices it looks up without checking them.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    std::string error;
    if (controller && !controller->validate(&error)) {
        log::error("Animator", "'" + name() + "': controller refused: " + error);
        controller = nullptr;
    }
    // Stored before bind(), which reads controller_ and keeps raw pointers into it.
    controller_ = std::move(controller);
    bind();
}

// The record is built on first use and kept until bind() drops it. The returned value points at
// that record and at this animator, so it must not be used after a controller change.
Value Animator::parametersView() {
    if (!parameterRecord_) {
        parameterRecord_ = std::make_unique<RecordInfo>();
        parameterRecord_->name = "AnimatorParameters";
        if (controller_) {
            for (const AnimatorParameter& p : controller_->parameters) {
                parameterRecord_->fields.push_back(parameterField(p.name, p.type));
            }
        }
    }
    return RecordValue{parameterRecord_.get(), this};
}

// Builds the accessors for one parameter. They capture the name and type by value and go through
// the public getters and setters, so they hold no pointer into the controller. Triggers are
// presented as bools.
FieldInfo Animator::parameterField(const std::string& name, AnimatorParameterType type) {
    using Type = AnimatorParameterType;
    FieldInfo f;
    f.name = name;
    f.kind = type == Type::Float ? ValueKind::Float
             : type == Type::Int ? ValueKind::Int
                                 : ValueKind::Bool;
    f.get = [name, type](void* data) -> Value {
        const Animator& a = *static_cast<Animator*>(data);
        if (type == Type::Float) return a.getFloat(name);
        if (type == Type::Int) return a.getInteger(name);
        return a.getBool(name);
    };
    // Returns false, changing nothing, when the value has the wrong kind. An Int parameter takes
    // just an int, while a Float one takes whatever ValueTraits can convert.
    f.set = [name, type](void* data, const Value& v) {
        Animator& a = *static_cast<Animator*>(data);
        if (type == Type::Float) {
            auto number = ValueTraits<float>::fromValue(v);
            if (number) a.setFloat(name, *number);
            return number.has_value();
        }
        if (type == Type::Int) {
            const int* number = std::get_if<int>(&v);
            if (number) a.setInteger(name, *number);
            return number != nullptr;
        }
        const bool* flag = std::get_if<bool>(&v);
        if (!flag) return false;
        if (type == Type::Bool) {
            a.setBool(name, *flag);
        } else if (*flag) {
            a.setTrigger(name);
        } else {
            a.resetTrigger(name);
        }
        return true;
    };
    return f;
}

namespace {

// A field of a layer's view record, read through `get(animator, layer)`.
template <class Get>
FieldInfo layerField(const char* name, ValueKind kind, Get get) {
    using View = std::pair<Animator*, int>;  // Animator::LayerView
    // The data pointer handed to such a field must point at a LayerView pair, as layersView()
    // arranges; the cast cannot check it.
    FieldInfo f;
    f.name = name;
    f.kind = kind;
    f.get = [get](void* data) -> Value {
        const auto [a, i] = *static_cast<View*>(data);
        return get(*a, i);
    };
    return f;
}

// One static record serves all animators, because the fields of a layer do not depend on the
// controller. The animator and layer index arrive with the data pointer instead.
const RecordInfo& layerRecord() {
    static const RecordInfo info = [] {
        RecordInfo r;
        r.name = "AnimatorLayer";
        FieldInfo weight = layerField("weight", ValueKind::Float,
                                      [](const Animator& a, int i) { return a.getLayerWeight(i); });
        // Weight is the one field given a setter. True means that the value was a number, not that
        // it was stored unchanged: writing 2 succeeds and stores 1.
        weight.set = [](void* data, const Value& v) {
            auto number = ValueTraits<float>::fromValue(v);
            if (!number) return false;
            const auto [a, i] = *static_cast<std::pair<Animator*, int>*>(data);
            a->setLayerWeight(i, *number);
            return true;
        };
        r.fields = {layerField("name", ValueKind::String,
                               [](const Animator& a, int i) {
                                   return a.controller()
                                              ? a.controller()->layers[static_cast<size_t>(i)].name
                                              : std::string();
                               }),
                    std::move(weight),
                    layerField("state", ValueKind::String,
                               [](const Animator& a, int i) { return a.currentStateName(i); })};
        return r;
    }();
    return info;
}

}  // namespace

// The list hands out addresses of elements in layerViews_, so the vector is filled completely
// before use and left alone while its size matches. bind() clears it, which ends the life of
// values obtained earlier.
Value Animator::layersView() {
    if (layerViews_.size() != layers_.size()) {
        layerViews_.clear();
        for (size_t i = 0; i < layers_.size(); ++i) {
            layerViews_.push_back({this, static_cast<int>(i)});
        }
    }
    std::vector<LayerView>* views = &layerViews_;
    return ListValue{[views] { return views->size(); },
                     [views](size_t i) -> Value {
                         return RecordValue{&layerRecord(), &(*views)[i]};
                     }};
}

// Rebuilds all run-time state from controller_. The generation is bumped first so that an update()
// or fireEvents() still on the call stack, having called a handler that led here, can see that its
// layers are gone.
void Animator::bind() {
    ++bindGeneration_;
    layers_.clear();
    parameters_.clear();
    parameterRecord_.reset();
    layerViews_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;

    auto parameterOf = [&](std::string_view name) {
        for (size_t i = 0; i < c.parameters.size(); ++i) {
            if (c.parameters[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    // Entries keep the controller's order, so one index serves both lists. A trigger starts unset
    // whatever its defaultBool says.
    for (const AnimatorParameter& p : c.parameters) {
        parameters_.push_back({p.type, p.type == AnimatorParameterType::Bool && p.defaultBool,
                               p.defaultFloat, p.defaultInt});
    }

    // States are added before transitions, because a transition is filed under its source state by
    // index.
    for (const AnimatorLayer& data : c.layers) {
        Layer& layer = layers_.emplace_back();
        auto stateOf = [&](std::string_view name) {
            for (size_t i = 0; i < data.states.size(); ++i) {
                if (data.states[i].name == name) return static_cast<int>(i);
            }
            return -1;
        };
        for (const AnimatorState& s : data.states) {
            // The state points into the controller's data, which the shared pointer in controller_
            // keeps alive. A state without a clip gets null and counts as length 0.
            State state{&s, s.clip.empty() ? nullptr : c.findClip(s.clip), {}, {}, -1};
            if (state.clip) {
                // Sorts indices rather than the events, which are const. The stable sort keeps the
                // listed order for equal times: events at 0.5, 0.1 and 0.5 s give the order 1, 0,
                // 2.
                state.eventsByTime.resize(state.clip->events.size());
                for (size_t i = 0; i < state.eventsByTime.size(); ++i) state.eventsByTime[i] = i;
                const auto& events = state.clip->events;
                std::stable_sort(
                    state.eventsByTime.begin(), state.eventsByTime.end(),
                    [&](size_t a, size_t b) { return events[a].time < events[b].time; });
            }
            if (!s.speedParameter.empty()) state.speedParameter = parameterOf(s.speedParameter);
            layer.states.push_back(std::move(state));
        }
        // Names become indices here, so that per-frame evaluation compares no strings. Indices are
        // appended in listed order, and that order is the priority when several transitions could
        // fire.
        for (const AnimatorTransition& t : data.transitions) {
            Transition resolved{&t, stateOf(t.to), {}};
            for (const AnimatorCondition& cond : t.conditions) {
                resolved.conditions.push_back(
                    {parameterOf(cond.parameter), cond.mode, cond.threshold});
            }
            const size_t index = layer.transitions.size();
            layer.transitions.push_back(std::move(resolved));
            if (t.fromAnyState()) {
                layer.anyState.push_back(index);
            } else {
                layer.states[stateOf(t.from)].transitions.push_back(index);
            }
        }
        layer.weight = data.defaultWeight;
        // With no default state named, the first one is used. A fade of 0 means nothing fades out,
        // and start events wait for the first update().
        enterState(layer, data.defaultState.empty() ? 0 : stateOf(data.defaultState), 0, 0);
    }
}

// The set is mutable so that const getters can warn. It is not cleared by bind(), so a key warned
// about under one controller stays silent under the next.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) log::warn("Animator", "'" + name() + "': " + message);
}

// The returned index is valid for parameters_ as well. The search ends at the first matching name
// even if its type differs, and both warnings share a key, so a name is reported once.
int Animator::parameterIndex(const std::string& name, AnimatorParameterType type) const {
    if (controller_) {
        for (size_t i = 0; i < controller_->parameters.size(); ++i) {
            const AnimatorParameter& p = controller_->parameters[i];
            if (p.name != name) continue;
            if (p.type == type) return static_cast<int>(i);
            warnOnce("parameter " + name, "parameter '" + name + "' is a " +
                                              std::string(parameterTypeName(p.type)) + ", not a " +
                                              std::string(parameterTypeName(type)));
            return -1;
        }
    }
    warnOnce("parameter " + name, "no parameter '" + name + "'");
    return -1;
}

// The flag stays up until a transition that tests it fires or resetTrigger() clears it. Setting it
// twice before then counts once.
void Animator::setTrigger(const std::string& name) {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[i].flag = true;
}

void Animator::resetTrigger(const std::string& name) {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[i].flag = false;
}

void Animator::setBool(const std::string& name, bool value) {
    const int i = parameterIndex(name, AnimatorParameterType::Bool);
    if (i >= 0) parameters_[i].flag = value;
}

// Triggers are looked up separately first, since asking parameterIndex() for a Bool would warn
// about the type. The pointer difference gives the parameter's index.
bool Animator::getBool(const std::string& name) const {
    const AnimatorParameter* p = controller_ ? controller_->findParameter(name) : nullptr;
    if (p && p->type == AnimatorParameterType::Trigger) {
        return parameters_[p - controller_->parameters.data()].flag;
    }
    const int i = parameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && parameters_[i].flag;
}

void Animator::setFloat(const std::string& name, float value) {
    const int i = parameterIndex(name, AnimatorParameterType::Float);
    if (i >= 0) parameters_[i].number = value;
}

float Animator::getFloat(const std::string& name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters_[i].number : 0.0f;
}

void Animator::setInteger(const std::string& name, int value) {
    const int i = parameterIndex(name, AnimatorParameterType::Int);
    if (i >= 0) parameters_[i].integer = value;
}

int Animator::getInteger(const std::string& name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? parameters_[i].integer : 0;
}

const Animator::Layer* Animator::layerAt(int layer) const {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    return &layers_[layer];
}

int Animator::layerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The weight is stored for readers and does not gate the state machine: a layer of weight 0 still
// changes state and fires events.
void Animator::setLayerWeight(int layer, float weight) {
    if (!layerAt(layer)) {
        warnOnce("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    // Tested before clamping, because std::clamp would let NaN through.
    if (!std::isfinite(weight)) {
        log::warn("Animator", "'" + name() + "': layer weight must be finite");
        return;
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int layer) const {
    const Layer* l = layerAt(layer);
    return l ? l->weight : 0.0f;
}

// The start is converted to seconds: 0.5 in a 2 s clip starts at 1 s. Negative or non-finite
// values start at 0. Naming the current state restarts it.
void Animator::play(const std::string& state, int layer, float normalizedTime) {
    if (!layerAt(layer)) {
        warnOnce("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    Layer& l = layers_[layer];
    for (size_t i = 0; i < l.states.size(); ++i) {
        if (l.states[i].data->name != state) continue;
        const double start = nonNegative(normalizedTime) * stateLength(l, static_cast<int>(i));
        enterState(l, static_cast<int>(i), start, 0);
        return;
    }
    warnOnce("state " + state, "no state '" + state + "' in layer " + std::to_string(layer));
}

const std::string& Animator::currentStateName(int layer) const {
    const Layer* l = layerAt(layer);
    return l ? l->states[l->current].data->name : kNoName;
}

float Animator::normalizedTime(int layer) const {
    const Layer* l = layerAt(layer);
    if (!l) return 0;
    const double length = stateLength(*l, l->current);
    return length > 0 ? static_cast<float>(l->time / length) : 1.0f;
}

bool Animator::isInState(std::string_view name, int layer) const {
    const Layer* l = layerAt(layer);
    return l && l->states[l->current].data->name == name;
}

bool Animator::isInTransition(int layer) const {
    const Layer* l = layerAt(layer);
    return l && l->previous >= 0;
}

const std::string& Animator::previousStateName(int layer) const {
    const Layer* l = layerAt(layer);
    return l && l->previous >= 0 ? l->states[l->previous].data->name : kNoName;
}

float Animator::previousNormalizedTime(int layer) const {
    const Layer* l = layerAt(layer);
    if (!l || l->previous < 0) return 0;
    const double length = stateLength(*l, l->previous);
    return length > 0 ? static_cast<float>(l->previousTime / length) : 1.0f;
}

float Animator::transitionProgress(int layer) const {
    const Layer* l = layerAt(layer);
    if (!l || l->previous < 0) return 0;
    // A layer has a previous state only while its fadeDuration is above 0, as enterState()
    // ensures, so this never divides by zero.
    return static_cast<float>(std::min(1.0, l->fadeElapsed / l->fadeDuration));
}

double Animator::stateLength(const Layer& layer, int state) const {
    const AnimationClip* clip = layer.states[state].clip;
    return clip ? clip->length : 0.0;
}

// The result can be negative; advance() clamps it before use.
double Animator::stateSpeed(const Layer& layer, int state) const {
    const State& s = layer.states[state];
    double v = s.data->speed;
    if (s.speedParameter >= 0) v *= parameters_[s.speedParameter].number;
    return v;
}

bool Animator::exitTimeReached(const Layer& layer, float exitTime) const {
    const double length = stateLength(layer, layer.current);
    if (length <= 0) return true;
    const double n = layer.time / length;
    if (layer.states[layer.current].clip->loop && exitTime < 1) {
        return n - std::floor(n) + kSlack >= exitTime;
    }
    return n + kSlack >= exitTime;
}

// All conditions must hold, so an empty list passes. If and IfNot read the flag; the other modes
// compare the int or float value with the threshold.
bool Animator::conditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const ParameterValue& p = parameters_[c.parameter];
        const double value = p.type == AnimatorParameterType::Int ? p.integer : p.number;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Fires at most one transition per call. It runs before time advances, so exit times are judged
// against the time reached in the previous frame.
void Animator::evaluateTransitions(Layer& layer) {
    auto tryFire = [&](size_t index, bool anyState) {
        const Transition& t = layer.transitions[index];
        if (anyState && t.to == layer.current && !t.data->canTransitionToSelf) return false;
        if (t.data->hasExitTime && !exitTimeReached(layer, t.data->exitTime)) return false;
        if (!conditionsHold(t)) return false;
        // Triggers are cleared only once every test has passed, so one set early survives until
        // the exit time is reached. Parameters are shared between layers, so a later layer in the
        // same frame no longer sees a trigger consumed here.
        for (const Condition& c : t.conditions) {
            if (parameters_[c.parameter].type == AnimatorParameterType::Trigger) {
                parameters_[c.parameter].flag = false;
            }
        }
        enterState(layer, t.to, 0, t.data->duration);
        return true;
    };
    for (size_t index : layer.anyState) {
        if (tryFire(index, true)) return;
    }
    if (layer.previous >= 0) return;
    // Copied: firing replaces the current state and so its list.
    const std::vector<size_t> own = layer.states[layer.current].transitions;
    for (size_t index : own) {
        if (tryFire(index, false)) return;
    }
}

// The outgoing state is saved before current is overwritten. Just one outgoing state is kept: if C
// interrupts a fade from A to B, B becomes the previous state and A is dropped. The generation
// goes up even when a state re-enters itself.
void Animator::enterState(Layer& layer, int state, double startTime, double fade) {
    if (fade > 0) {
        layer.previous = layer.current;
        layer.previousTime = layer.time;
        layer.fadeElapsed = 0;
        layer.fadeDuration = fade;
    } else {
        layer.previous = -1;
        layer.fadeDuration = 0;
    }
    layer.current = state;
    layer.time = startTime;
    layer.entered = false;
    ++layer.generation;
}

void Animator::update() {
    if (!controller_) return;
    const Time& time = world().time();
    const double frame =
        updateMode == AnimatorUpdateMode::Normal ? time.deltaTime() : time.unscaledDeltaTime();
    // A delta of 0 does not skip the loop: transitions are still evaluated and a newly entered
    // state still fires its start events.
    const double delta = nonNegative(frame * speed);
    const uint64_t bound = bindGeneration_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        evaluateTransitions(layers_[i]);
        // advance() is tested first, because after a false result this animator may no longer
        // exist and its members must not be read.
        if (!advance(i, delta) || bindGeneration_ != bound) return;
    }
}

// Fade time uses the animator's speed but not the state's: at speed 2, a 0.25 s fade takes 0.125 s
// of frame time. The outgoing state keeps moving at its own speed without firing events.
bool Animator::advance(size_t layerIndex, double delta) {
    Layer& layer = layers_[layerIndex];
    if (layer.previous >= 0) {
        layer.previousTime += delta * nonNegative(stateSpeed(layer, layer.previous));
        layer.fadeElapsed += delta;
        if (layer.fadeElapsed + kSlack >= layer.fadeDuration) layer.previous = -1;
    }
    const double from = layer.time;
    layer.time += delta * nonNegative(stateSpeed(layer, layer.current));
    const bool includeFrom = !layer.entered;
    // Set before the events fire. A handler that calls play() resets it to false for the new
    // state, and a later write would lose that state's start events.
    layer.entered = true;
    return fireEvents(layerIndex, from, layer.time, includeFrom);
}

bool Animator::fireEvents(size_t layerIndex, double from, double to, bool includeFrom) {
    // Handlers may hide or destroy the object, replace the controller or change the state;
    // any of these ends the events of this advance.
    const Ref<Animator> self(this);
    // Keeps the clip and its events alive if a handler replaces the controller while they are
    // still in use.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const uint64_t bound = bindGeneration_;
    const uint64_t generation = layers_[layerIndex].generation;
    const State& state = layers_[layerIndex].states[layers_[layerIndex].current];
    if (!state.clip || state.eventsByTime.empty()) return true;
    const AnimationClip& clip = *state.clip;

    // The window excludes its start and includes its end, so an event on a frame boundary fires
    // once, in the frame that reaches it. The first advance after entry includes the start too,
    // which lets an event at time 0 fire.
    auto crossed = [&](double t) {
        return t <= to + kSlack && (includeFrom ? t + kSlack >= from : t > from + kSlack);
    };
    // A long frame may span several cycles. Going from 0.9 to 2.1 s in a looping 1 s clip visits
    // cycles 0 to 2, and an event at 0.2 fires once, at 1.2 s. A clip that does not loop has cycle
    // 0 alone.
    const bool loops = clip.loop && clip.length > 0;
    const double length = clip.length;
    const int64_t firstCycle =
        loops ? std::max<int64_t>(0, static_cast<int64_t>(std::floor((from - kSlack) / length)))
              : 0;
    const int64_t lastCycle = loops ? static_cast<int64_t>(std::floor((to + kSlack) / length)) : 0;
    for (int64_t cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (size_t index : state.eventsByTime) {
            const AnimationEvent& event = clip.events[index];
            if (!crossed(event.time + static_cast<double>(cycle) * length)) continue;
            fire(clip, event);
            // The order matters: the animator must still exist before its members are read, and
            // the tables must be unchanged before layers_ is indexed. A mere state change returns
            // true, so the remaining layers still run.
            if (!self || bindGeneration_ != bound) return false;
            if (!isActiveAndEnabled() || gameObject().destroyed()) return false;
            if (layers_[layerIndex].generation != generation) return true;
        }
    }
    return true;
}

void Animator::fire(const AnimationClip& clip, const AnimationEvent& event) {
    const std::string key = "event " + clip.name + "/" + event.function;
    GameObject& object = gameObject();
    bool received = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        const OpInfo* op = c.typeInfo().findOp(event.function);
        // Operations with more than one parameter are passed over as if absent, since an event
        // carries a single argument.
        if (!op || op->params.size() > 1) continue;
        // Marked before the call, so a failing operation is reported as an error and not as
        // missing.
        received = true;
        std::vector<Value> args;
        if (op->params.size() == 1) {
            args.push_back(event.argument.isNone() ? zeroOf(op->params[0].kind) : event.argument);
        }
        std::string error;
        // A failed call is logged and the loop goes on to the next component.
        if (!op->invoke(c, args, &error)) {
            warnOnce(key + " error", "event '" + event.function + "' of clip '" + clip.name +
                                         "' on " + c.typeName() + ": " + error);
        }
    }
    if (!received) {
        warnOnce(key, "no component has '" + event.function + "', called by an event of clip '" +
                          clip.name + "'");
    }
}

}  // namespace engine
