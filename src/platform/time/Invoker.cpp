/*
 * Runs named operations on components after a delay, once or repeatedly. calls_ holds the live
 * calls by id, byTarget_ lists the ids for each handle slot, and queue_ holds the due times.
 * Cancelling removes a call from the first two and leaves its queue entry behind, which run()
 * drops when it comes up.
 */
#include "platform/time/Invoker.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace engine {

void Invoker::schedule(Component& target, std::string_view operation, double due, double repeat) {
    // The name is checked here so that a mistake is logged at once, but only the name is stored;
    // run() looks the operation up again.
    const OpInfo* op = target.typeInfo().findOp(operation);
    if (!op || !op->params.empty()) {
        log::error(target.typeName(), "cannot invoke '" + std::string(operation) +
                                          "': no operation of that name without arguments");
        return;
    }
    const uint64_t id = nextId_++;
    calls_.emplace(id, Call{Ref<Component>(target), std::string(operation), due, repeat});
    byTarget_[target.handleId().slot].push_back(id);
    push(id, due);
}

void Invoker::push(uint64_t id, double due) {
    queue_.push(Due{due, nextSeq_++, id});
}

void Invoker::forget(uint64_t id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    // The slot is read before the erase, which destroys the call that holds it.
    const uint32_t slot = it->second.target.id().slot;
    calls_.erase(it);
    auto owner = byTarget_.find(slot);
    if (owner == byTarget_.end()) return;
    auto& ids = owner->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) byTarget_.erase(owner);
}

void Invoker::cancel(const Component& target, std::string_view operation) {
    auto owner = byTarget_.find(target.handleId().slot);
    if (owner == byTarget_.end()) return;
    // A copy, because forget() shrinks this list and erases it once it is empty.
    std::vector<uint64_t> ids = owner->second;
    for (uint64_t id : ids) {
        auto it = calls_.find(id);
        // The lists are keyed by slot alone, so the full handle must match as well before a call
        // counts as the target's.
        if (it != calls_.end() && it->second.target.id() == target.handleId() &&
            it->second.operation == operation) {
            forget(id);
        }
    }
}

void Invoker::cancelAll(const Component& target) {
    auto owner = byTarget_.find(target.handleId().slot);
    if (owner == byTarget_.end()) return;
    std::vector<uint64_t> ids = owner->second;
    for (uint64_t id : ids) {
        auto it = calls_.find(id);
        if (it != calls_.end() && it->second.target.id() == target.handleId()) forget(id);
    }
}

bool Invoker::pending(const Component& target, std::string_view operation) const {
    auto owner = byTarget_.find(target.handleId().slot);
    if (owner == byTarget_.end()) return false;
    return std::any_of(owner->second.begin(), owner->second.end(), [&](uint64_t id) {
        // at() relies on schedule() and forget() keeping both maps in step: a listed id without a
        // call would throw.
        const Call& c = calls_.at(id);
        return c.target.id() == target.handleId() && c.operation == operation;
    });
}

bool Invoker::pending(const Component& target) const {
    auto owner = byTarget_.find(target.handleId().slot);
    if (owner == byTarget_.end()) return false;
    return std::any_of(owner->second.begin(), owner->second.end(),
                       [&](uint64_t id) { return calls_.at(id).target.id() == target.handleId(); });
}

void Invoker::run(double now) {
    std::vector<uint64_t> due;
    // Due ids are gathered before any operation runs, so a call scheduled by an operation waits
    // for the next run, and a late repeating call runs once per run.
    while (!queue_.empty() && queue_.top().due <= now + kTimeEpsilon) {
        const Due top = queue_.top();
        queue_.pop();
        auto it = calls_.find(top.id);
        // Entries of cancelled calls, or stale entries of re-armed ones, are skipped.
        if (it == calls_.end() || it->second.due != top.due) continue;
        due.push_back(top.id);
    }
    for (uint64_t id : due) {
        auto it = calls_.find(id);
        if (it == calls_.end()) continue;  // cancelled by an earlier call this frame
        Component* target = it->second.target.get();
        if (!target) {
            forget(id);
            continue;
        }
        // Copied because forget() destroys the call. Re-arming or forgetting comes before the
        // invocation, so an operation can cancel its own repeat or schedule itself anew.
        const std::string operation = it->second.operation;
        if (it->second.repeat > 0) {
            // The next time counts from the planned one, not from now: due at 1.0 with a repeat of
            // 0.5 and run at 1.02, it is next due at 1.5.
            it->second.due += it->second.repeat;
            push(id, it->second.due);
        } else {
            forget(id);
        }
        const OpInfo* op = target->typeInfo().findOp(operation);
        std::string error;
        // A failure is logged and the loop goes on with the remaining calls; a repeating call
        // stays armed.
        try {
            if (op && !op->invoke(*target, {}, &error)) {
                log::error(target->typeName(), "invoke '" + operation + "': " + error);
            }
        } catch (const MissingReference& e) {
            log::error(target->typeName(),
                       "missing reference in delayed call '" + operation + "': " + e.what());
        } catch (const std::exception& e) {
            log::error(target->typeName(), "delayed call '" + operation + "' failed: " + e.what());
        }
    }
}

}  // namespace engine
