#pragma once

#include <map>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace engine {

// Non-persistent store for tests and for running without a writable data
// directory.
class MemoryPrefStore final : public PrefStore {
  protected:
    std::optional<PrefValue> load(const std::string& key) const override;
    void store(const std::string& key, const PrefValue& value) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

  private:
    std::map<std::string, PrefValue> values_;
};

}  // namespace engine
