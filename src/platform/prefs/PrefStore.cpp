/*
 * Turns typed calls into whole-value calls on the backend's virtual hooks. Setters wrap the value
 * in a PrefValue, and its active type later decides which getter can see it.
 */
#include "platform/prefs/PrefStore.h"

namespace engine {

namespace {

template <typename T>
T valueOr(const std::optional<PrefValue>& value, const T& def) {
    // Types are never converted: after setInt("a", 3), getFloat("a", 1.0f) returns 1.0f.
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
    return def;
}

}  // namespace

PrefStore::~PrefStore() = default;

int PrefStore::getInt(const std::string& key, int def) const {
    return valueOr(load(key), def);
}

void PrefStore::setInt(const std::string& key, int value) {
    store(key, PrefValue{value});
}

float PrefStore::getFloat(const std::string& key, float def) const {
    return valueOr(load(key), def);
}

void PrefStore::setFloat(const std::string& key, float value) {
    store(key, PrefValue{value});
}

std::string PrefStore::getString(const std::string& key, const std::string& def) const {
    return valueOr(load(key), def);
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    store(key, PrefValue{value});
}

void PrefStore::deleteKey(const std::string& key) {
    remove(key);
}

bool PrefStore::hasKey(const std::string& key) const {
    // True for a value of any type, so a getter may still return its default.
    return load(key).has_value();
}

void PrefStore::deleteAll() {
    removeAll();
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> out;
    for (std::string& key : keys()) {
        // A key that load cannot return is left out. The key is moved only after load has used it.
        if (auto value = load(key)) out.emplace_back(std::move(key), std::move(*value));
    }
    return out;
}

}  // namespace engine
