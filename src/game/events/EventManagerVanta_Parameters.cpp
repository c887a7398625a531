/*
 * Lets scenes and the console use the one-argument bus by forwarding each operation to the shared
 * TypedEventBus. The component holds no subscriptions itself, only storage for the listeners view,
 * so destroying it leaves callbacks registered on the bus.
 */
#include "game/events/EventManagerVanta_Parameters.h"

#include "game/events/EventConsole.h"

namespace game {

void EventManagerVanta_Parameters::describe(engine::TypeBuilder<EventManagerVanta_Parameters>& t) {
    MM_OPS(t, Init);
    MM_OPS(t, StartListening);
    MM_OPS(t, StopListening);
    MM_OPS(t, TriggerEvent);
    // How many listen under each name of the one bus, as the console shows it.
    t.view("listeners", engine::ValueKind::Record, "listeners",
           [](EventManagerVanta_Parameters& self) {
               // The record points into this component's listeners_, refilled on each read, so it
               // must not be used after the component is gone.
               return listenerRecord(self.listeners_, instance().listenerCounts());
           });
}

void EventManagerVanta_Parameters::Init() {
    instance().Init();
}

void EventManagerVanta_Parameters::StartListening(const std::string& eventName, Listener listener) {
    instance().StartListening(eventName, listener);
}

void EventManagerVanta_Parameters::StopListening(const std::string& eventName, Listener listener) {
    instance().StopListening(eventName, listener);
}

void EventManagerVanta_Parameters::TriggerEvent(const std::string& eventName, engine::Value data) {
    instance().TriggerEvent(eventName, data);
}

}  // namespace game
