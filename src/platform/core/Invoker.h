#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;
struct OpInfo;

// Delayed calls of a component's operation by name, in scaled time. Each frame, the calls
// due at that moment run once, in order of due time and then of scheduling; a repeating
// call is re-armed from its due time, so it does not drift.
class Invoker {
  public:
    void schedule(Component& target, std::string_view operation, double due, double repeat);
    void cancel(const Component& target, std::string_view operation);
    void cancelAll(const Component& target);
    bool pending(const Component& target, std::string_view operation) const;
    bool pending(const Component& target) const;
    size_t size() const { return calls_.size(); }

    // Runs the calls due at `now`; calls scheduled while running wait for a later frame.
    void run(double now);

  private:
    struct Call {
        Ref<Component> target;
        const OpInfo* op;
        double due;
        double repeat;  // 0: once
    };
    void forget(uint64_t id);

    std::unordered_map<uint64_t, Call> calls_;
    std::unordered_map<uint32_t, std::vector<uint64_t>> byTarget_;
    // Calls by due time; within one time, in order of scheduling. Cancelled calls leave
    // their id behind, skipped when it comes due.
    std::map<double, std::vector<uint64_t>> due_;
    std::vector<uint64_t> running_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
