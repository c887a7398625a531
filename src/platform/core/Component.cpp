/*
 * Forwards timers, routines and enable changes to the services of the object's world, passing the
 * component itself as their owner. GameObject::attach sets gameObject_ after construction, so a
 * constructor cannot use most of these calls; only the destructor, setEnabled and
 * isActiveAndEnabled check for a missing object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// The derived part is already gone here, so virtual calls reach only Component's own versions. The
// services must drop their entries now, or they would keep pointers to a dead component.
Component::~Component() {
    if (!gameObject_) return;
    World& w = gameObject_->world();
    w.lifecycle().forget(*this);
    w.invoker().cancelAll(*this);
    w.routines().stopAll(*this);
}

const TypeInfo& Component::typeInfo() const {
    static const TypeInfo& info = Registry::instance().typeOf<Component>();
    return info;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the life cycle sees the new state. Before attachment only the
    // flag changes.
    if (gameObject_) world().lifecycle().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::invoke(std::string_view operation, float delay) {
    // The due time is absolute: at time 10 with a delay of 2 it is 12. The final 0 means no
    // repeat.
    world().invoker().schedule(*this, operation, world().time().timePrecise() + delay, 0);
}

void Component::invokeRepeating(std::string_view operation, float delay, float rate) {
    // Written as a negation so that a NaN rate is caught too.
    if (!(rate > 0)) {
        log::warn(typeName(), "invokeRepeating '" + std::string(operation) +
                                  "' needs a rate above 0; it runs once");
        rate = 0;
    }
    world().invoker().schedule(*this, operation, world().time().timePrecise() + delay, rate);
}

void Component::cancelInvoke(std::string_view operation) {
    world().invoker().cancel(*this, operation);
}
void Component::cancelInvoke() {
    world().invoker().cancelAll(*this);
}
bool Component::isInvoking(std::string_view operation) const {
    return world().invoker().pending(*this, operation);
}
bool Component::isInvoking() const {
    return world().invoker().pending(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return world().routines().start(*this, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string_view name, Value argument) {
    const RoutineInfo* info = typeInfo().findRoutine(name);
    if (!info) {
        log::error(typeName(), "no routine named '" + std::string(name) + "'");
        return {};
    }
    std::vector<Value> args;
    // An empty Value means no argument at all, so the routine's maker gets an empty list.
    if (!argument.isNone()) args.push_back(std::move(argument));
    std::string error;
    std::optional<Routine> routine = info->make(*this, args, &error);
    if (!routine) {
        log::error(typeName(), "routine '" + std::string(name) + "': " + error);
        return {};
    }
    // The name goes along so that stopRoutine(name) can find the routine later.
    return world().routines().start(*this, std::move(*routine), std::string(name));
}

void Component::stopRoutine(std::string_view name) {
    world().routines().stopNamed(*this, name);
}
void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}
void Component::stopAllRoutines() {
    world().routines().stopAll(*this);
}
bool Component::isRoutineRunning(RoutineHandle handle) const {
    return world().routines().running(handle);
}

}  // namespace engine
