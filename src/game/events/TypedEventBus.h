#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/events/TypedEvent.h"

namespace game {

// The process-wide bus of named events with one argument. It is a plain object because
// the bus must exist before, and outlive, any world: a component cannot be created
// lazily without a scene to live on. The EventManagerVanta_Parameters component exposes
// it to scenes and scripts.
class TypedEventBus {
  public:
    using Listener = TypedEvent::Listener;

    // The single bus, created and initialised on first use and kept for the whole process.
    static TypedEventBus& instance();

    void Init();
    void StartListening(const std::string& eventName, const Listener& listener);
    void StopListening(const std::string& eventName, const Listener& listener);
    // A name never subscribed does nothing at all.
    void TriggerEvent(const std::string& eventName, const engine::Value& data);

    // Every name in the dictionary with how many listeners it has, by name.
    std::vector<std::pair<std::string, int>> listenerCounts() const;

  private:
    // Never deleted, so listeners that unsubscribe while the process exits still find it.
    static inline TypedEventBus* eventManagerPr = nullptr;
    std::optional<std::unordered_map<std::string, TypedEvent>> eventDictionaryParameter;
};

}  // namespace game
