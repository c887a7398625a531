#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One stored preference value. A key holds exactly one of these at a time.
using PrefValue = std::variant<int, float, std::string>;

// Player preferences keyed by string: progress, coins and settings. This is
// the game's only persistent state, so backends must not acknowledge a write
// they have not committed.
//
// Typed accessors never throw: reading a missing key, or a key that holds a
// value of another type, returns the caller's default. Writing a key with a
// different type replaces the old value.
//
// Instances are not thread-safe; use a store from one thread at a time.
class PrefStore {
  public:
    virtual ~PrefStore();

    int getInt(const std::string& key, int def = 0) const;
    void setInt(const std::string& key, int value);

    float getFloat(const std::string& key, float def = 0.0f) const;
    void setFloat(const std::string& key, float value);

    std::string getString(const std::string& key, const std::string& def = "") const;
    void setString(const std::string& key, const std::string& value);

    void deleteKey(const std::string& key);
    bool hasKey(const std::string& key) const;
    void deleteAll();

    // Every key with its value, in key order (a replay starts from them).
    std::vector<std::pair<std::string, PrefValue>> entries() const;

  protected:
    // Backends work on whole values; the typed wrappers above keep the
    // type-mismatch rules in one place.
    virtual std::optional<PrefValue> load(const std::string& key) const = 0;
    virtual void store(const std::string& key, const PrefValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void removeAll() = 0;
    virtual std::vector<std::string> keys() const = 0;
};

}  // namespace engine
