#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

namespace detail {

// Calls `operation` on `target` with `args`, logging (never throwing) when the operation is
// missing or does not fit. Shared by every Signal instantiation.
void invokeBoundOperation(Component& target, const std::string& operation, std::vector<Value> args,
                          bool fixedArgument);

template <class A>
Value signalArgument(const A& a) {
    using P = std::remove_cvref_t<A>;
    if constexpr (Reflectable<P>) {
        return ValueTraits<P>::toValue(a);
    } else {
        return std::any(a);
    }
}

}  // namespace detail

// A multicast event. Scene data binds operations of components by name (persistent
// bindings); code adds listeners at run time. Invoking runs the live bindings first, in
// the order they were bound, then the listeners in the order they were added. A listener
// removed while the signal runs is not called afterwards; one added while it runs waits
// for the next invocation.
template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A copy would share nothing sensible with its source (bindings name the original's
    // targets, listener ids would collide), so signals stay where they were declared.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    int addListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False when no listener has that id.
    bool removeListener(int id) {
        for (auto& entry : listeners_) {
            if (entry.id == id && entry.fn) {
                entry.fn.reset();
                compact();
                return true;
            }
        }
        return false;
    }
    // Runtime listeners only; bindings from scene data stay.
    void removeAllListeners() {
        for (auto& entry : listeners_) entry.fn.reset();
        compact();
    }

    // Binds `operation` of `target`. With `argument` the operation always gets that value;
    // without, it gets the signal's arguments if it takes parameters, or nothing.
    void bind(Component& target, std::string operation, std::optional<Value> argument = {}) {
        bindings_.push_back({Ref<Component>(target), std::move(operation), std::move(argument)});
    }
    void clearBindings() { bindings_.clear(); }
    // What the signal passes to a binding without a fixed argument, for reflection.
    static std::vector<ParamInfo> parameters() { return {detail::paramInfo<Args>()...}; }

    // Live bindings plus runtime listeners.
    int listenerCount() const {
        int count = 0;
        for (const auto& b : bindings_) count += b.target ? 1 : 0;
        for (const auto& entry : listeners_) count += entry.fn ? 1 : 0;
        return count;
    }

    void invoke(Args... args) {
        ++invoking_;
        struct Done {
            Signal* self;
            ~Done() {
                --self->invoking_;
                self->compact();
            }
        } done{this};

        // Bindings are copied out one by one: an operation may bind or clear bindings.
        const size_t bindingCount = bindings_.size();
        for (size_t i = 0; i < bindingCount && i < bindings_.size(); ++i) {
            const Binding binding = bindings_[i];
            Component* target = binding.target.get();
            if (!target) continue;
            std::vector<Value> values;
            if (binding.argument) {
                values.push_back(*binding.argument);
            } else {
                (values.push_back(detail::signalArgument(args)), ...);
            }
            detail::invokeBoundOperation(*target, binding.operation, std::move(values),
                                         binding.argument.has_value());
        }

        // Ids grow, so listeners added during this call are the ones at or past `limit`.
        const int limit = nextId_;
        for (size_t i = 0; i < listeners_.size() && listeners_[i].id < limit; ++i) {
            // Held by a copy: adding a listener may move the list.
            std::shared_ptr<Listener> fn = listeners_[i].fn;
            if (fn) (*fn)(args...);
        }
    }

  private:
    struct Binding {
        Ref<Component> target;
        std::string operation;
        std::optional<Value> argument;
    };
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;  // null once removed
    };

    // Removed entries stay as holes while the signal runs, so indices hold still.
    void compact() {
        if (invoking_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Binding> bindings_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
