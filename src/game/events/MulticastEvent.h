#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// A callable with an identity. Copies share the identity, so the copy handed to
// StopListening removes the one handed to StartListening; two callbacks made from the
// same function are still different listeners.
template <class... Args>
class Callback {
  public:
    Callback() = default;
    template <class Fn>
    requires(!std::is_same_v<std::remove_cvref_t<Fn>, Callback> &&
             std::is_invocable_v<Fn&, Args...>) explicit Callback(Fn fn)
        : fn_(std::make_shared<std::function<void(Args...)>>(std::move(fn))) {}

    void operator()(Args... args) const {
        if (fn_ && *fn_) (*fn_)(args...);
    }
    explicit operator bool() const { return fn_ && *fn_; }
    friend bool operator==(const Callback& a, const Callback& b) { return a.fn_ == b.fn_; }

  private:
    std::shared_ptr<std::function<void(Args...)>> fn_;
};

// An ordered list of callbacks called together. Adding the same callback twice makes it
// run twice; removing it takes away its most recent subscription only.
template <class... Args>
class MulticastEvent {
  public:
    using Listener = Callback<Args...>;

    void AddListener(const Listener& listener) {
        if (listener) listeners_.push_back(listener);
    }
    void RemoveListener(const Listener& listener) {
        auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }
    // Calls a snapshot of the list: a callback that subscribes or unsubscribes while the
    // event runs changes the next raise, not this one, and cannot invalidate the loop.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }
    size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<Listener> listeners_;
};

// Every name of a dictionary of events with how many listeners it has, by name.
template <class Dictionary>
std::vector<std::pair<std::string, int>> listenerCountsOf(const Dictionary& dictionary) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [name, event] : dictionary) {
        out.emplace_back(name, static_cast<int>(event.listenerCount()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace game
