/*
 * Keeps one process-wide dictionary from event name to parameterless event. Subscribing,
 * unsubscribing, raising and counting all reach it through instance(), which runs Init on
 * creation, so the dictionary exists before it is dereferenced.
 */
#include "game/events/EventManagerVanta.h"

#include "platform/core/Log.h"

namespace game {

EventManagerVanta& EventManagerVanta::instance() {
    if (!eventManager) {
        eventManager = new EventManagerVanta();
        eventManager->Init();
    }
    return *eventManager;
}

void EventManagerVanta::Init() {
    // Fills the dictionary only when it is absent, so calling Init again keeps the listeners.
    if (!eventDictionary) eventDictionary.emplace();
}

void EventManagerVanta::StartListening(const std::string& eventName, const Listener& listener) {
    instance().eventDictionary->operator[](eventName).AddListener(listener);
}

void EventManagerVanta::StopListening(const std::string& eventName, const Listener& listener) {
    auto& dictionary = *instance().eventDictionary;
    auto it = dictionary.find(eventName);
    if (it != dictionary.end()) it->second.RemoveListener(listener);
}

void EventManagerVanta::TriggerEvent(const std::string& eventName) {
    auto& dictionary = *instance().eventDictionary;
    auto it = dictionary.find(eventName);
    // Only a name without an entry is logged; one whose listeners have all left is found and calls
    // nothing.
    if (it == dictionary.end()) {
        engine::log::info("EventManagerVanta", "Event of name " + eventName + " not fund");
        return;
    }
    it->second.Invoke();
}

void EventManagerVanta::CallTriggerEvent() {
    TriggerEvent("Text");
}

std::vector<std::pair<std::string, int>> EventManagerVanta::listenerCounts() const {
    return listenerCountsOf(*instance().eventDictionary);
}

}  // namespace game
