#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the timed routines of every component. A routine is resumed at the point of the
// frame its wait belongs to: physics step, per-frame pass or end of frame.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    void stop(RoutineHandle handle);
    void stopNamed(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool running(RoutineHandle handle) const { return entries_.count(handle.id) != 0; }
    size_t size() const { return entries_.size(); }

    // Frame-loop entry points.
    void runFixedStep();
    void runFrame();
    void runEndOfFrame();

  private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        std::string name;
        std::vector<uint64_t> waiters;  // routines waiting for this one to end
        std::function<bool()> condition;
        std::shared_ptr<AsyncOperation> operation;
        bool running = false;        // inside resume(): its frame must not be destroyed
        bool stopRequested = false;  // stopped from inside itself; ended after it suspends
    };
    struct Timed {
        double at;
        uint64_t seq;
        uint64_t id;
        bool operator>(const Timed& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    uint64_t add(Component& owner, Routine::Handle handle, std::string name);
    void drive(uint64_t id);
    // Files a suspended routine by what it waits for; returns the routine to drive next
    // (a child it started, or itself when its wait is already over), or 0.
    uint64_t park(uint64_t id);
    // Ends a routine; returns a waiter to resume next, or 0.
    uint64_t finish(uint64_t id);
    void resumeList(std::vector<uint64_t>& list);
    void resumeDue(TimedQueue& queue, double now);

    const Time& time_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<uint32_t, std::vector<uint64_t>> byOwner_;
    struct Parked {
        uint64_t id;
        int64_t frame;  // the frame it began waiting in
    };
    // A routine waiting for the next frame resumes in the first per-frame pass of a later
    // frame, even when it began waiting before this frame's pass.
    std::vector<Parked> nextFrame_;
    std::vector<Parked> nextFrameScratch_;
    std::vector<uint64_t> endOfFrame_, fixedStep_, conditions_, operations_;
    TimedQueue scaled_, real_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
