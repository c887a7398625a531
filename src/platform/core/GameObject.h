#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
class World;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// An entity of a scene: a name, a tag, a layer, an active flag, a transform and the
// components attached to it. Active in the hierarchy means its own flag and every
// parent's are set.
class GameObject final : public Object {
  public:
    static constexpr std::string_view kUntagged = "Untagged";

    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Showing an object runs creation (the first time) and enable of everything that
    // becomes active, before this returns; hiding it runs disable and ends its routines.
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        Registry::instance().typeOf<T>();
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // By registered type name; null when the type is unknown or abstract.
    Component* addComponent(std::string_view typeName);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its children depth-first in order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform(); t; t = t->parent()) {
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The life-cycle steps (Hook bits) any component ever attached here overrides, so that
    // senders can pass over objects with no receiver.
    uint32_t componentHooks() const { return componentHooks_; }

    // Calls the named operation on every component of this object that has one. The
    // argument, when given, must fit the operation's single parameter.
    void sendMessage(std::string_view operation, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void sendMessage(std::string_view operation, SendMessageOptions options) {
        sendMessage(operation, Value{}, options);
    }
    // The same, for this object and every descendant.
    void broadcastMessage(std::string_view operation, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    bool destroyed() const { return destroyQueued_; }

  private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class World;

    Component& attach(std::unique_ptr<Component> component);
    void setSceneRecursive(Scene& scene);
    // Depth-first from this object; `fn` returns false to stop.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (int i = 0; i < transform_->childCount(); ++i) {
            if (!transform_->child(i).gameObject().visit(includeInactive, fn)) return false;
        }
        return true;
    }
    bool deliverMessage(std::string_view operation, const Value& argument);

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = std::string(kUntagged);
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentHooks_ = 0;
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace engine
