/*
 * Finds a named operation on a component's type and invokes it with the values a signal collected.
 * An unknown name or arguments that do not fit are logged and the call returns normally, so the
 * signal can go on to its next binding.
 */
#include "platform/ui/Signal.h"

namespace engine::detail {

// A fixed argument is not dropped, even when the operation takes no parameters.
void invokeBoundOperation(Component& target, const std::string& operation, std::vector<Value> args,
                          bool fixedArgument) {
    const OpInfo* op = target.typeInfo().findOp(operation);
    if (!op) {
        log::error("Signal", "bound operation " + target.typeName() + "." + operation +
                                 " does not exist (object '" + target.name() + "')");
        return;
    }
    // A forwarding binding to an operation without parameters just drops the arguments.
    if (!fixedArgument && op->params.empty()) args.clear();
    std::string error;
    if (!op->invoke(target, args, &error)) {
        log::error("Signal", "bound operation " + target.typeName() + "." + op->signature() +
                                 " does not fit: " + error + " (object '" + target.name() + "')");
    }
}

}  // namespace engine::detail
