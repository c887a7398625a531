/*
 * Stores delayed calls under increasing ids and runs them when their time comes. calls_ owns the
 * entries, while byTarget_ finds them by component slot and due_ by time. schedule fills all
 * three; forget clears the first two and leaves the id in due_, where run finds no entry for it
 * and moves on. Thus an id in byTarget_ has its entry in calls_, which pending relies on when it
 * uses at().
 */
#include "platform/core/Invoker.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

void Invoker::schedule(Component& target, std::string_view operation, double due, double repeat) {
    // The operation is looked up once and its OpInfo pointer kept, so that description must
    // outlive the call. Operations with parameters are refused because run passes no arguments.
    const OpInfo* op = target.typeInfo().findOp(operation);
    if (!op || !op->params.empty()) {
        log::error(target.typeName(), "cannot invoke '" + std::string(operation) +
                                          "': no operation of that name without arguments");
        return;
    }
    const uint64_t id = nextId_++;
    calls_.emplace(id, Call{Ref<Component>(target), op, due, repeat});
    byTarget_[target.handleId().slot].push_back(id);
    due_[due].push_back(id);
}

void Invoker::forget(uint64_t id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    // The slot is read before the erase, which destroys the entry holding it.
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
    // Works on a copy, since forget edits this same vector and erases it from the map once it is
    // empty.
    std::vector<uint64_t> ids = owner->second;
    for (uint64_t id : ids) {
        auto it = calls_.find(id);
        // byTarget_ is keyed by slot alone, and a slot can pass to a later object; comparing whole
        // ids keeps that object's calls apart from those of the old one.
        if (it != calls_.end() && it->second.target.id() == target.handleId() &&
            it->second.op->name == operation) {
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
        const Call& c = calls_.at(id);
        return c.target.id() == target.handleId() && c.op->name == operation;
    });
}

bool Invoker::pending(const Component& target) const {
    auto owner = byTarget_.find(target.handleId().slot);
    if (owner == byTarget_.end()) return false;
    return std::any_of(owner->second.begin(), owner->second.end(),
                       [&](uint64_t id) { return calls_.at(id).target.id() == target.handleId(); });
}

// Due ids are moved out of due_ before any call runs, so a call scheduled meanwhile waits for the
// next run even if its time has already passed. The epsilon admits calls that rounding puts just
// after `now`.
void Invoker::run(double now) {
    running_.clear();
    while (!due_.empty() && due_.begin()->first <= now + kTimeEpsilon) {
        auto node = due_.extract(due_.begin());
        running_.insert(running_.end(), node.mapped().begin(), node.mapped().end());
    }
    for (uint64_t id : running_) {
        auto it = calls_.find(id);
        if (it == calls_.end()) continue;  // cancelled
        Component* target = it->second.target.get();
        if (!target) {
            forget(id);
            continue;
        }
        const OpInfo* op = it->second.op;
        // Re-arming or forgetting comes before the invoke, so an operation can cancel its own
        // repeat or schedule itself anew. With due 1.0, repeat 0.5 and now 3.0, the call runs once
        // and is re-armed for 1.5; later runs catch up one step at a time.
        if (it->second.repeat > 0) {
            it->second.due += it->second.repeat;
            due_[it->second.due].push_back(id);
        } else {
            forget(id);
        }
        std::string error;
        try {
            if (!op->invoke(*target, {}, &error)) {
                log::error(target->typeName(), "invoke '" + op->name + "': " + error);
            }
        } catch (const MissingReference& e) {
            log::error(target->typeName(),
                       "missing reference in delayed call '" + op->name + "': " + e.what());
        } catch (const std::exception& e) {
            log::error(target->typeName(), "delayed call '" + op->name + "' failed: " + e.what());
        }
    }
}

}  // namespace engine
