/*
 * Keeps preferences in a sorted map behind the PrefStore hooks, so they last only as long as the
 * object.
 */
#include "platform/prefs/MemoryPrefStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefStore::load(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefStore::store(const std::string& key, const PrefValue& value) {
    // Replaces the whole variant, so a key can change type.
    values_.insert_or_assign(key, value);
}

void MemoryPrefStore::remove(const std::string& key) {
    // Erasing an absent key does nothing.
    values_.erase(key);
}

void MemoryPrefStore::removeAll() {
    values_.clear();
}

std::vector<std::string> MemoryPrefStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

}  // namespace engine
