#pragma once

#include <string>

#include "game/events/TypedEventBus.h"
#include "platform/core/Component.h"

namespace game {

// The scene-side face of the one-argument event bus. Every instance forwards to the single
// process-wide TypedEventBus, so all of them share one dictionary of events.
class EventManagerVanta_Parameters : public engine::Component {
    MM_COMPONENT(EventManagerVanta_Parameters, engine::Component)

  public:
    using Listener = TypedEventBus::Listener;

    static void describe(engine::TypeBuilder<EventManagerVanta_Parameters>& t);

    static TypedEventBus& instance() { return TypedEventBus::instance(); }

    void Init();
    void StartListening(const std::string& eventName, Listener listener);
    void StopListening(const std::string& eventName, Listener listener);
    void TriggerEvent(const std::string& eventName, engine::Value data);

  private:
    // The fields of the `listeners` view the console reads.
    engine::RecordInfo listeners_;
};

}  // namespace game
