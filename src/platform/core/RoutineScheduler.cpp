/*
 * Drives coroutines to their end and keeps them filed by what they wait for. drive() resumes one
 * routine and then either parks or finishes it; both steps can hand back another id, which the
 * same loop runs next. The frame entry points take ids out of the queues and drive them again.
 * Queues hold ids, not pointers: the id of a stopped routine may stay behind in a queue, and is
 * skipped because ids are not reused and the lookup in entries_ fails.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, entry] : entries_) entry.handle.destroy();
}

uint64_t RoutineScheduler::add(Component& owner, Routine::Handle handle, std::string name) {
    const uint64_t id = nextId_++;
    Entry entry;
    entry.handle = handle;
    entry.owner = Ref<Component>(owner);
    entry.name = std::move(name);
    entries_.emplace(id, std::move(entry));
    byOwner_[owner.handleId().slot].push_back(id);
    return id;
}

// Takes ownership of the coroutine; if it is refused, the parameter's destructor frees the frame.
// The returned handle may already be over, since the routine runs before this returns and a body
// without a wait ends there.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        log::error(owner.typeName(),
                   "cannot start routine " +
                       (name.empty() ? std::string("(unnamed)") : "'" + name + "'") + ": object '" +
                       owner.gameObject().name() + "' is inactive");
        return {};
    }
    const uint64_t id = add(owner, routine.release(), std::move(name));
    drive(id);
    return RoutineHandle{id};
}

void RoutineScheduler::drive(uint64_t id) {
    while (id != 0) {
        auto it = entries_.find(id);
        if (it == entries_.end()) return;
        Entry& e = it->second;
        Component* owner = e.owner.get();
        if (!owner) {
            id = finish(id);
            continue;
        }
        // While this is set, stop() only leaves a request, because destroying an executing
        // coroutine frame is undefined. The reference e survives the body starting other routines:
        // an unordered_map keeps references to its elements valid when it grows.
        e.running = true;
        e.handle.resume();
        e.running = false;
        auto& promise = e.handle.promise();
        // Checked before error and done(), so a routine that stopped itself counts as stopped: its
        // waiters are stopped too, and an exception it threw afterwards is not logged.
        if (e.stopRequested) {
            stop(RoutineHandle{id});
            return;
        }
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const MissingReference& ex) {
                log::error(owner->typeName(),
                           "missing reference in routine '" + e.name + "': " + ex.what());
            } catch (const std::exception& ex) {
                log::error(owner->typeName(), "routine '" + e.name + "' failed: " + ex.what());
            } catch (...) {
                log::error(owner->typeName(), "routine '" + e.name + "' failed");
            }
            id = finish(id);
        } else if (e.handle.done()) {
            id = finish(id);
        } else {
            id = park(id);
        }
    }
}

uint64_t RoutineScheduler::park(uint64_t id) {
    Entry& e = entries_.at(id);
    Routine::Wait& wait = e.handle.promise().wait;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            nextFrame_.push_back({id, time_.frameCount()});
            break;
        case WaitKind::ScaledSeconds:
            // The sequence number keeps routines with equal deadlines in filing order. A wait of
            // 0.5 filed at time 10.0 is due at 10.5.
            scaled_.push({time_.timePrecise() + wait.seconds, nextSeq_++, id});
            break;
        case WaitKind::RealSeconds:
            real_.push({time_.unscaledTimePrecise() + wait.seconds, nextSeq_++, id});
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(id);
            break;
        case WaitKind::FixedStep:
            fixedStep_.push_back(id);
            break;
        case WaitKind::Condition:
            e.condition = std::move(wait.condition);
            conditions_.push_back(id);
            break;
        case WaitKind::StartChild: {
            Routine::Handle child = std::exchange(wait.child, {});
            Component& owner = *e.owner;
            // The child gets its parent's owner and name, so stopNamed() finds both. The parent is
            // filed only as the child's waiter, and returning childId makes drive() run the child
            // at once.
            const uint64_t childId = add(owner, child, entries_.at(id).name);
            entries_.at(childId).waiters.push_back(id);
            return childId;
        }
        case WaitKind::Routine: {
            auto target = entries_.find(wait.routine.id);
            // Returning id resumes the caller straight away. A routine waiting for itself is
            // treated the same, as that wait could not end.
            if (target == entries_.end() || target->first == id) return id;  // already over
            target->second.waiters.push_back(id);
            break;
        }
        case WaitKind::AsyncOperation:
            if (!wait.operation || wait.operation->isDone()) return id;
            e.operation = std::move(wait.operation);
            operations_.push_back(id);
            break;
    }
    return 0;
}

uint64_t RoutineScheduler::finish(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return 0;
    std::vector<uint64_t> waiters = std::move(it->second.waiters);
    // Read from the stored reference, not from the component, which may be gone when drive() ends
    // a routine without an owner.
    const uint32_t slot = it->second.owner.id().slot;
    it->second.handle.destroy();
    entries_.erase(it);
    if (auto owner = byOwner_.find(slot); owner != byOwner_.end()) {
        auto& ids = owner->second;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        if (ids.empty()) byOwner_.erase(owner);
    }
    // The first waiter resumes in this loop; any others are driven one by one.
    for (size_t i = 1; i < waiters.size(); ++i) drive(waiters[i]);
    // With waiters 5, 8 and 9, the loop above has already run 8 and 9 to their next wait, and 5
    // resumes last.
    return waiters.empty() ? 0 : waiters.front();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    // A stopped routine's waiters are stopped with it: what they waited for never ends.
    std::vector<uint64_t> waiters = std::move(it->second.waiters);
    // finish() must find this list empty, or it would resume the waiters instead of leaving them
    // to the loop below.
    it->second.waiters.clear();
    finish(handle.id);
    for (uint64_t w : waiters) stop(RoutineHandle{w});
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    auto it = byOwner_.find(owner.handleId().slot);
    if (it == byOwner_.end()) return;
    // A copy, because stop() leads to finish(), which edits this list and may erase it.
    std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids) {
        auto e = entries_.find(id);
        // The list is keyed by slot alone, so the full id is compared as well.
        if (e != entries_.end() && e->second.owner.id() == owner.handleId() &&
            e->second.name == name) {
            stop(RoutineHandle{id});
        }
    }
}

void RoutineScheduler::stopAll(const Component& owner) {
    auto it = byOwner_.find(owner.handleId().slot);
    if (it == byOwner_.end()) return;
    std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids) {
        auto e = entries_.find(id);
        if (e != entries_.end() && e->second.owner.id() == owner.handleId()) {
            stop(RoutineHandle{id});
        }
    }
}

void RoutineScheduler::resumeList(std::vector<uint64_t>& list) {
    std::vector<uint64_t> ready;
    // Routines that wait for the same point again land in the emptied list and run at the next
    // call, not in this one.
    ready.swap(list);
    for (uint64_t id : ready) drive(id);
}

void RoutineScheduler::resumeDue(TimedQueue& queue, double now) {
    std::vector<uint64_t> ready;
    // Due ids are collected before the first one runs. Otherwise a routine looping on a
    // zero-second wait would be due again at once and this loop would not end.
    while (!queue.empty() && queue.top().at <= now + kTimeEpsilon) {
        ready.push_back(queue.top().id);
        queue.pop();
    }
    for (uint64_t id : ready) drive(id);
}

void RoutineScheduler::runFixedStep() {
    resumeList(fixedStep_);
}

// The order of passes matters: a routine resumed by one pass may file itself for a later pass and
// go on in the same frame, for example when it next waits for a condition that already holds.
void RoutineScheduler::runFrame() {
    nextFrameScratch_.clear();
    nextFrameScratch_.swap(nextFrame_);
    for (const Parked& p : nextFrameScratch_) {
        // An entry filed in frame 7 is kept during frame 7 and driven in frame 8.
        if (p.frame < time_.frameCount()) {
            drive(p.id);
        } else {
            nextFrame_.push_back(p);
        }
    }
    resumeDue(scaled_, time_.timePrecise());
    resumeDue(real_, time_.unscaledTimePrecise());

    std::vector<uint64_t> waiting;
    waiting.swap(conditions_);
    for (uint64_t id : waiting) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        bool ready = true;
        try {
            ready = !it->second.condition || it->second.condition();
        } catch (const std::exception& ex) {
            const Component* owner = it->second.owner.get();
            log::error(owner ? owner->typeName() : "Routine",
                       "condition of routine '" + it->second.name + "' failed: " + ex.what());
            // Without a usable answer the wait cannot be decided, so the routine is ended, and its
            // waiters with it.
            stop(RoutineHandle{id});
            continue;
        }
        if (ready) {
            it->second.condition = nullptr;
            drive(id);
        } else {
            conditions_.push_back(id);
        }
    }

    waiting.clear();
    waiting.swap(operations_);
    for (uint64_t id : waiting) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        // No null check is needed: park() files a routine here only with an operation that is set
        // and not yet done.
        if (it->second.operation->isDone()) {
            it->second.operation.reset();
            drive(id);
        } else {
            operations_.push_back(id);
        }
    }
}

void RoutineScheduler::runEndOfFrame() {
    resumeList(endOfFrame_);
}

}  // namespace engine
