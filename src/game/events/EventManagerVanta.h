#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/events/MulticastEvent.h"

namespace game {

// The process-wide bus of parameterless named events. Names are compared exactly.
// Main thread only.
class EventManagerVanta {
  public:
    using Event = MulticastEvent<>;
    using Listener = Event::Listener;

    // The single bus, created and initialised on first use and kept for the whole process.
    static EventManagerVanta& instance();

    void Init();
    // These always work on the single bus, whichever object they are called on.
    void StartListening(const std::string& eventName, const Listener& listener);
    // A name never subscribed is ignored; an emptied entry stays.
    void StopListening(const std::string& eventName, const Listener& listener);
    void TriggerEvent(const std::string& eventName);
    void CallTriggerEvent();

    // Every name in the dictionary with how many listeners it has, by name.
    std::vector<std::pair<std::string, int>> listenerCounts() const;

  private:
    // Never deleted, so listeners that unsubscribe while the process exits still find it.
    static inline EventManagerVanta* eventManager = nullptr;
    std::optional<std::unordered_map<std::string, Event>> eventDictionary;
};

}  // namespace game
