/*
 * Ties an object's components, active state and messages together. Both ways of adding a component
 * end in attach, which takes ownership, links it back to this object and then informs the life
 * cycle. Activation reaches the life cycle only when the state in the hierarchy really changes,
 * and messages find their receivers through reflected operations.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
    // Added first, so it sits at the front of the list and is destroyed last. While this call runs
    // transform_ is still null, and activeInHierarchy() would then answer true.
    transform_ = &addComponent<Transform>();
}

GameObject::~GameObject() {
    // Last added first; the transform (and with it the children) goes last.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Has to be read before the flag changes. Under an inactive parent the answer is false both
    // before and after, so only the flag is stored and no life-cycle step runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (wasActive == activeInHierarchy()) return;
    if (active) {
        world_->lifecycle().activateTree(*this);
    } else {
        world_->lifecycle().deactivateTree(*this);
    }
}

void GameObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (int i = 0; i < transform_->childCount(); ++i) {
        transform_->child(i).gameObject().setSceneRecursive(scene);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    // Bits are only ever added, so the mask may name a step that no present component has, but
    // never lacks one that is present.
    componentHooks_ |= ref.typeInfo().hooks;
    components_.push_back(std::move(component));
    // Comes last because the life cycle may use the component at once: by now it has its object
    // and is in the list. `ref` stays valid, since moving the unique_ptr does not move the
    // component.
    world_->lifecycle().componentAttached(ref);
    return ref;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const TypeInfo* type = Registry::instance().find(typeName);
    if (!type || !type->create) {
        log::error("GameObject", "cannot add component '" + std::string(typeName) + "' to '" +
                                     name_ + "': no such component type");
        return nullptr;
    }
    return &attach(type->create());
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_) {
        // isA also accepts derived types, so asking for a base type returns the first attached
        // component that derives from it.
        if (c->typeInfo().isA(typeName)) return c.get();
    }
    return nullptr;
}

bool GameObject::deliverMessage(std::string_view operation, const Value& argument) {
    bool received = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component, not to its slot in the vector, so it survives a reallocation.
        // The size is read again each turn, so components added by a receiver are visited too.
        Component& c = *components_[i];
        const OpInfo* op = c.typeInfo().findOp(operation);
        // Operations with two or more parameters are passed over and do not count as receivers.
        // One without parameters is called and the argument dropped.
        if (!op || op->params.size() > 1) continue;
        // Set before the call, so a receiver that fails logs its own error without a second one
        // about a missing receiver.
        received = true;
        std::vector<Value> args;
        if (op->params.size() == 1) args.push_back(argument);
        std::string error;
        if (!op->invoke(c, args, &error)) {
            log::error(c.typeName(), "message '" + std::string(operation) + "': " + error);
        }
    }
    return received;
}

void GameObject::sendMessage(std::string_view operation, const Value& argument,
                             SendMessageOptions options) {
    if (!deliverMessage(operation, argument) && options == SendMessageOptions::RequireReceiver) {
        log::error("GameObject",
                   "message '" + std::string(operation) + "' has no receiver on '" + name_ + "'");
    }
}

void GameObject::broadcastMessage(std::string_view operation, const Value& argument,
                                  SendMessageOptions options) {
    bool received = false;
    // Inactive branches are skipped. If this object is itself inactive nothing is visited, and a
    // required receiver is reported as missing.
    visit(false, [&](const GameObject& o) {
        // The delivery stands left of ||, so it still runs for later objects once one has received
        // the message.
        received = const_cast<GameObject&>(o).deliverMessage(operation, argument) || received;
        return true;
    });
    if (!received && options == SendMessageOptions::RequireReceiver) {
        log::error("GameObject", "message '" + std::string(operation) +
                                     "' has no receiver under '" + name_ + "'");
    }
}

}  // namespace engine
