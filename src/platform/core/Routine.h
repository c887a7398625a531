/*
 * Coroutine type whose frame is stepped from outside. A co_await inside a routine goes through a
 * promise overload that stores the reason for the wait in the promise and suspends; nothing here
 * resumes it. Whoever drives the routine takes the handle with release(), resumes it, and then
 * looks at the recorded wait, the stored exception or done() to decide what comes next. Until
 * release() the Routine object owns the frame and destroys it.
 */
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for. Awaitables only record it; the scheduler reads it
// after each resume and files the routine in the matching queue.
enum class WaitKind {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    FixedStep,
    Condition,
    StartChild,
    Routine,
    AsyncOperation
};

// Handle of a running routine, as returned by startRoutine. Zero is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

inline constexpr NextFrame nextFrame{};
inline constexpr EndOfFrame endOfFrame{};
inline constexpr WaitForFixedUpdate fixedStep{};

// A timed routine: a coroutine that runs in steps across frames. Starting one (through
// Component::startRoutine) runs it at once up to its first wait.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        double seconds = 0;
        std::function<bool()> condition;
        Handle child;  // a routine awaited by value, started by the scheduler
        RoutineHandle routine;
        std::shared_ptr<AsyncOperation> operation;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Suspends before the body runs, so a Routine that is never started executes none of its
        // code.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended at the end so the frame survives: done() and error can still be read,
        // and the owner of the handle has to destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Keeps the exception in the promise instead of letting it leave resume(); the scheduler
        // rethrows it to log it.
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            return set(WaitKind::ScaledSeconds, w.seconds);
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            return set(WaitKind::RealSeconds, w.seconds);
        }
        std::suspend_always await_transform(NextFrame) { return set(WaitKind::NextFrame); }
        std::suspend_always await_transform(EndOfFrame) { return set(WaitKind::EndOfFrame); }
        std::suspend_always await_transform(WaitForFixedUpdate) { return set(WaitKind::FixedStep); }
        std::suspend_always await_transform(WaitUntil w) {
            set(WaitKind::Condition);
            wait.condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(WaitWhile w) {
            set(WaitKind::Condition);
            // Stored negated, so the scheduler needs just one rule: resume when the condition is
            // true. While the WaitWhile test gives true, this gives false and the routine keeps
            // waiting.
            wait.condition = [c = std::move(w.condition)] { return !c(); };
            return {};
        }
        std::suspend_always await_transform(Routine child) {
            set(WaitKind::StartChild);
            // release() leaves the by-value parameter empty, so its destructor does not destroy
            // the child frame the scheduler is about to drive.
            wait.child = child.release();
            return {};
        }
        std::suspend_always await_transform(RoutineHandle running) {
            set(WaitKind::Routine);
            wait.routine = running;
            return {};
        }
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation) {
            set(WaitKind::AsyncOperation);
            wait.operation = std::move(operation);
            return {};
        }

      private:
        std::suspend_always set(WaitKind kind, double seconds = 0) {
            // Clears what the previous wait left behind, so condition, child, routine or operation
            // must be filled in after this call, or they would be wiped.
            wait = Wait{};
            wait.kind = kind;
            wait.seconds = seconds;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            // Destroys the frame held so far, which would leak if the handle were just
            // overwritten.
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
