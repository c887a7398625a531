/*
 * Puts the two event buses at the console. Reading the listeners field rebuilds a record from the
 * live dictionary, one getter per event name, and hands it out read-only. The event command picks
 * its bus by argument count: a name alone goes to the parameterless bus, a name with more words to
 * the one-argument bus.
 */
#include "game/events/EventConsole.h"

#include "game/events/EventManagerVanta.h"
#include "game/events/TypedEventBus.h"
#include "platform/console/ConsoleError.h"
#include "platform/console/ConsoleExtensions.h"
#include "platform/console/ValueText.h"

namespace game {

engine::Value listenerRecord(engine::RecordInfo& storage,
                             const std::vector<std::pair<std::string, int>>& counts) {
    storage.name = "listeners";
    storage.fields.clear();
    for (const auto& [name, count] : counts) {
        engine::FieldInfo f;
        f.name = name;
        f.kind = engine::ValueKind::Int;
        // The count is copied into the getter, which ignores its object pointer; that is why the
        // record can be returned with a null one.
        f.get = [count = count](void*) -> engine::Value { return count; };
        storage.fields.push_back(std::move(f));
    }
    return engine::RecordValue{&storage, nullptr};
}

namespace {

engine::CommandResult raise(engine::Interpreter& in, const engine::Interpreter::Args& a, int) {
    if (a.empty()) throw engine::ConsoleError("usage: " + in.find("event")->usage);
    if (a.size() == 1) {
        EventManagerVanta::instance().TriggerEvent(a[0]);
        return {};
    }
    std::string text;
    // The words after the name are joined with single spaces, so the arguments Hit, big, rock
    // raise Hit with the text "big rock" to parse.
    for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    TypedEventBus::instance().TriggerEvent(
        a[0], engine::parseValueAs(in.world(), engine::ValueKind::Other, "value", text));
    return {};
}

}  // namespace

void registerEventConsole() {
    auto& console = engine::ConsoleExtensions::instance();
    console.addTarget("EventManagerVanta", [](std::string_view name, const std::string& path) {
        if (name != "listeners") {
            throw engine::ConsoleError("EventManagerVanta has no field " + engine::quote(name) +
                                       " (it has listeners)");
        }
        // Static because the returned record points at it. Each read refills it, which also
        // changes what an earlier record points to.
        static engine::RecordInfo storage;
        return engine::readOnlySlot(
            path, listenerRecord(storage, EventManagerVanta::instance().listenerCounts()));
    });
    console.addCommand({"event", "event NAME [VALUE]", raise});
}

}  // namespace game
