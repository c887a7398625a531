#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {

// An SDK callback that components listen to. Every listener belongs to a component and is
// held by handle: once that component is gone the listener runs no more (a log line says
// so), so a callback that arrives after a scene change never reaches freed memory. Adding
// the same listener twice makes it run twice, as attaching a handler twice does.
template <class... Args>
class AdEvent {
  public:
    // `name` names the listener for remove(), as a method's name would.
    void add(Component& owner, std::string name, std::function<void(Args...)> fn) {
        entries_.push_back({Ref<Component>(owner), std::move(name),
                            std::make_shared<std::function<void(Args...)>>(std::move(fn))});
    }
    // Removes the listener of `owner` named `name` that was added last; false when none.
    bool remove(const Component& owner, std::string_view name) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->owner.get() == &owner && it->name == name) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    // Runs the listeners in the order they were added. `what` names the callback in the
    // line logged for a listener whose component is gone.
    void raise(std::string_view what, Args... args) const {
        const std::vector<Entry> entries = entries_;  // a listener may add or remove others
        for (const Entry& e : entries) {
            if (!e.owner) {
                log::info("AdNetworkSimulator", std::string(what) + ": listener " + e.name +
                                                    " belongs to a component that is gone; "
                                                    "nothing run");
                continue;
            }
            (*e.fn)(args...);
        }
    }

  private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    std::vector<Entry> entries_;
};

// A listener object of the Vanta-like network, held by the handle of the component that
// implements it.
template <class L>
struct ListenerRef {
    Ref<Component> owner;
    L* listener = nullptr;

    template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, L>
    static ListenerRef of(C& component) { return {Ref<Component>(component), &component}; }
    // Null once the component is gone.
    L* get() const { return owner ? listener : nullptr; }
};

}  // namespace engine
