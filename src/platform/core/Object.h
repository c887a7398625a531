#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A generation-checked slot: the identity every handle stores. Slot 0 is never used, so a
// default id is null.
struct HandleId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    friend bool operator==(HandleId, HandleId) = default;
};

class Object;

// Process-wide table of live objects. Main thread only.
class HandleTable {
  public:
    static HandleTable& instance();
    HandleId add(Object* object);
    void remove(HandleId id);
    Object* resolve(HandleId id) const {
        if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

  private:
    HandleTable();
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    // Freed slots are reused oldest first, and only once many are waiting: slot order then
    // follows creation order in all but very long runs, which keeps orders derived from
    // handles (such as contact delivery) stable from one run to the next.
    static constexpr size_t kReuseAfter = 4096;
    std::vector<Slot> slots_;
    std::deque<uint32_t> free_;
};

// Base of everything a handle can point at: scene objects and components.
class Object {
  public:
    Object() : id_(HandleTable::instance().add(this)) {}
    virtual ~Object() { HandleTable::instance().remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId handleId() const { return id_; }

  private:
    HandleId id_;
};

// Thrown when code goes through a null or dead handle. The engine catches it at the
// life-cycle call that caused it, logs it and goes on with the frame.
class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

const char* demangledName(const std::type_info& type);

// A weak handle. Reads as null once its target is destroyed; never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->handleId() : HandleId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::instance().resolve(id_)); }
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isNull() const { return get() == nullptr; }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.isNull(); }

  private:
    T& deref() const {
        T* target = get();
        if (!target) {
            throw MissingReference(std::string("the ") + demangledName(typeid(T)) +
                                   " reference is null or was destroyed");
        }
        return *target;
    }
    HandleId id_;
};

// Narrows a handle to a derived type; null when the target is not of that type.
template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
