/*
 * Hands out slot-and-generation ids for objects, and gives readable names for their types.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace engine {

HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}

HandleTable::HandleTable() {
    // Occupies slot 0, so no object is ever given it.
    slots_.emplace_back();
}

HandleId HandleTable::add(Object* object) {
    uint32_t slot;
    // Freed slots queue up and the oldest is reused first, once more than kReuseAfter wait; this
    // slows the growth of any one slot's generation.
    if (free_.size() > kReuseAfter) {
        slot = free_.front();
        free_.pop_front();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    return {slot, slots_[slot].generation};
}

void HandleTable::remove(HandleId id) {
    // A stale or repeated removal stops here, so it cannot free a slot's new owner.
    if (resolve(id) == nullptr) return;
    Slot& s = slots_[id.slot];
    s.object = nullptr;
    // After slot 5 at generation 2 is removed, its next id is {5, 3}, which the old id does not
    // equal.
    ++s.generation;
    free_.push_back(id.slot);
}

const char* demangledName(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, std::string> cache;
    auto it = cache.find(&type);
    if (it != cache.end()) return it->second.c_str();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> raw(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // Show the class as the game names it, without namespaces.
    if (auto pos = name.rfind("::");
        pos != std::string::npos && name.find('<') == std::string::npos) {
        name = name.substr(pos + 2);
    }
    // The pointer stays valid as the cache grows, since map nodes do not move and entries are
    // never erased.
    return cache.emplace(&type, std::move(name)).first->second.c_str();
}

}  // namespace engine
