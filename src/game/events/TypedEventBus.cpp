/*
 * Keeps one process-wide dictionary from event name to one-argument event. The methods go through
 * instance(), which creates and initialises the bus first, and a raise hands the same value by
 * reference to each listener in subscription order.
 */
#include "game/events/TypedEventBus.h"

namespace game {

TypedEventBus& TypedEventBus::instance() {
    if (!eventManagerPr) {
        eventManagerPr = new TypedEventBus();
        eventManagerPr->Init();
    }
    return *eventManagerPr;
}

void TypedEventBus::Init() {
    // Emplacing again would destroy the current dictionary with its subscriptions, hence the test.
    if (!eventDictionaryParameter) eventDictionaryParameter.emplace();
}

void TypedEventBus::StartListening(const std::string& eventName, const Listener& listener) {
    instance().eventDictionaryParameter->operator[](eventName).AddListener(listener);
}

void TypedEventBus::StopListening(const std::string& eventName, const Listener& listener) {
    auto& dictionary = *instance().eventDictionaryParameter;
    auto it = dictionary.find(eventName);
    // Using find keeps an unknown name from gaining an entry that listenerCounts would report as
    // 0.
    if (it != dictionary.end()) it->second.RemoveListener(listener);
}

void TypedEventBus::TriggerEvent(const std::string& eventName, const engine::Value& data) {
    auto& dictionary = *instance().eventDictionaryParameter;
    auto it = dictionary.find(eventName);
    if (it != dictionary.end()) it->second.Invoke(data);
}

std::vector<std::pair<std::string, int>> TypedEventBus::listenerCounts() const {
    return listenerCountsOf(*instance().eventDictionaryParameter);
}

}  // namespace game
