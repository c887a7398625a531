/*
 * Resolves a bound action each time it runs: the handle must still reach a live component and the
 * operation name must be found in that component's type, otherwise the failure is logged and run
 * returns false.
 */
#include "game/ads/AdAction.h"

#include "platform/core/Log.h"

namespace game {

void AdAction::describe(engine::RecordBuilder<AdAction>& r) {
    r.field("target", &AdAction::target).field("operation", &AdAction::operation);
}

std::string AdAction::text() const {
    if (!isSet()) return {};
    const engine::Component* c = target.get();
    return (c ? c->typeName() : std::string("(gone)")) + "." + operation;
}

bool AdAction::run(std::string_view who) const {
    // An unset action is not a failure, so it leaves no log line.
    if (!isSet()) return false;
    engine::Component* c = target.get();
    if (!c) {
        engine::log::info(
            who, "the action " + operation + " belongs to a component that is gone; nothing run");
        return false;
    }
    const engine::OpInfo* op = c->typeInfo().findOp(operation);
    std::string error;
    if (!op) {
        error = "no such operation";
    } else if (op->invoke(*c, {}, &error)) {
        return true;
    }
    engine::log::error(who, "the action " + text() + " cannot run: " + error);
    return false;
}

void CustomeEvent::describe(engine::RecordBuilder<CustomeEvent>& r) {
    r.field("onActionComplete", &CustomeEvent::onActionComplete);
}

void CustomeEvent::Invoke(std::string_view who) const {
    // The results are dropped, so one failing action does not keep the later ones from running.
    for (const AdAction& action : onActionComplete) action.run(who);
}

}  // namespace game
