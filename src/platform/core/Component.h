#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Declares a component type: its reflected name (the class name as the game spells it)
// and its base, which registration walks for inherited fields and operations.
#define MM_COMPONENT(Class, Base)                                                               \
  public:                                                                                       \
    using Super = Base;                                                                         \
    static constexpr std::string_view kTypeName = #Class;                                       \
    const ::engine::TypeInfo& typeInfo() const override {                                       \
        static const ::engine::TypeInfo& info = ::engine::Registry::instance().typeOf<Class>(); \
        return info;                                                                            \
    }                                                                                           \
                                                                                                \
  private:

// A piece of behaviour attached to one scene object. The engine calls the life-cycle steps
// below; every one is optional. Creation (`awake`) runs once, when the object is first
// active in the hierarchy; `onEnable`/`onDisable` follow every change of
// active-and-enabled; `start` runs once before the first `update`.
class Component : public Object {
  public:
    static constexpr std::string_view kTypeName = "Component";
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& typeInfo() const;
    const std::string& typeName() const { return typeInfo().name; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Delayed calls of a named operation, in scaled time. They keep running while the
    // component or its object is inactive and end with the component.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float rate);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const;

    // Timed routines. They end when the object is deactivated or destroyed; starting one
    // on an inactive object is refused with a logged error and returns no handle.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string_view name, Value argument = {});
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    // Life-cycle steps.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}

  private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;                    // onEnable delivered and not yet matched by onDisable
    int32_t slots_[4] = {-1, -1, -1, -1};  // positions in the engine's step lists
};

}  // namespace engine
