/*
 * Moves components through awake, enable, start, the repeated steps, disable and destroy. bringUp
 * and bringDown make the transitions, guarded by the component's own flags, and the tree methods
 * apply them across a hierarchy. A live component waits in the start list until runStarts moves it
 * to the lists its hooks ask for. Each component stores its index in each list, or -1, so leaving
 * needs no search. Flags change before the matching callback runs, because callbacks may re-enter
 * this class.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// Gives lines such as "update: failed: reason (object 'Door')", tagged with the component's type.
void reportStepFailure(Component& component, std::string_view step, const char* what,
                       bool missingReference) {
    std::string message(step);
    message += missingReference ? ": missing reference: " : ": failed: ";
    message += what;
    message += " (object '" + component.gameObject().name() + "')";
    log::error(component.typeName(), message);
}

void Lifecycle::join(Component& c, List list) {
    if (c.slots_[list] >= 0) return;
    c.slots_[list] = static_cast<int32_t>(lists_[list].items.size());
    lists_[list].items.push_back(&c);
}

// Leaves a null in place of the entry, so the other components' stored indices stay right and a
// pass under way keeps its positions.
void Lifecycle::leave(Component& c, List list) {
    const int32_t slot = c.slots_[list];
    if (slot < 0) return;
    lists_[list].items[slot] = nullptr;
    ++lists_[list].holes;
    c.slots_[list] = -1;
    if (lists_[list].iterating == 0) compact(list);
}

void Lifecycle::compact(List list) {
    StepList& l = lists_[list];
    if (l.holes == 0) return;
    // Holes are cheap to skip; compact only once they are a sizeable share.
    if (l.holes * 4 < l.items.size() && l.holes < 64) return;
    size_t out = 0;
    for (Component* c : l.items) {
        if (!c) continue;
        c->slots_[list] = static_cast<int32_t>(out);
        l.items[out++] = c;
    }
    l.items.resize(out);
    l.holes = 0;
}

void Lifecycle::joinSteps(Component& c) {
    if (!c.started_) {
        join(c, kStartList);
        return;
    }
    const uint32_t hooks = c.typeInfo().hooks;
    if (hooks & kHookUpdate) join(c, kUpdateList);
    if (hooks & kHookFixedUpdate) join(c, kFixedList);
    if (hooks & kHookLateUpdate) join(c, kLateList);
}

// Awake runs even for a disabled component, provided its object is active. Since awake may
// deactivate the object or disable the component, both are checked again before onEnable.
void Lifecycle::bringUp(Component& c) {
    GameObject& object = c.gameObject();
    if (!object.activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && !c.live_ && object.activeInHierarchy()) {
        c.live_ = true;
        guarded(c, "onEnable", [&] { c.onEnable(); });
        // onEnable may have disabled the component again, in which case it must not enter a list.
        if (c.live_) joinSteps(c);
    }
}

void Lifecycle::bringDown(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Lists are left before onDisable, so the component is out of them whatever the callback does.
    for (int list = 0; list < kListCount; ++list) leave(c, static_cast<List>(list));
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

// Does nothing while building, and endBuild only lowers the counter, so the tree needs this call
// after the build ends.
void Lifecycle::activateTree(GameObject& root) {
    if (building() || !root.activeInHierarchy()) return;
    // Index loops: a step may add components or children as it runs.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        bringUp(*root.components_[i]);
        // A step may have deactivated the root; going on would wake the rest of an inactive tree.
        if (!root.activeInHierarchy()) return;
    }
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i).gameObject();
        if (child.activeSelf()) activateTree(child);
        if (!root.activeInHierarchy()) return;
    }
}

void Lifecycle::deactivateTree(GameObject& root) {
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        bringDown(c);
        // Routines stop even for components that were not live. Delayed calls in the invoker are
        // left pending here; destroyComponent cancels those.
        world_.routines().stopAll(c);
    }
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i).gameObject();
        if (child.activeSelf()) deactivateTree(child);
    }
}

void Lifecycle::componentAttached(Component& component) {
    if (!building()) bringUp(component);
}

void Lifecycle::enabledChanged(Component& component) {
    if (component.enabled_) {
        if (!building()) bringUp(component);
    } else {
        // Unlike enabling, disabling takes effect during a build too.
        bringDown(component);
    }
}

void Lifecycle::destroyComponent(Component& c) {
    bringDown(c);
    world_.routines().stopAll(c);
    world_.invoker().cancelAll(c);
    // A component that never awoke gets no onDestroy.
    if (c.awoken_) {
        c.awoken_ = false;
        guarded(c, "onDestroy", [&] { c.onDestroy(); });
    }
    forget(c);
}

void Lifecycle::destroyTree(GameObject& root) {
    // Deactivating first gives the active part of the tree its onDisable before any onDestroy
    // runs. Components then go in reverse order, and parents before children.
    if (root.activeInHierarchy()) deactivateTree(root);
    for (size_t i = root.components_.size(); i-- > 0;) {
        // onDestroy may remove further components, so the index is checked again.
        if (i < root.components_.size()) destroyComponent(*root.components_[i]);
    }
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) destroyTree(t.child(i).gameObject());
}

// Takes the component out of the lists without calling onDisable, leaving no pointer to it there.
void Lifecycle::forget(Component& c) {
    c.live_ = false;
    for (int list = 0; list < kListCount; ++list) leave(c, static_cast<List>(list));
}

template <class Step>
void Lifecycle::runList(List list, std::string_view name, Step step) {
    StepList& l = lists_[list];
    // While this is above zero, leave does not compact, so the entries up to `count` keep their
    // places.
    ++l.iterating;
    // Components that join during the pass wait for the next one.
    const size_t count = l.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = l.items[i];
        if (c) guarded(*c, name, [&] { step(*c); });
    }
    --l.iterating;
    if (l.iterating == 0) compact(list);
}

void Lifecycle::runStarts() {
    StepList& l = lists_[kStartList];
    ++l.iterating;
    // The size is read anew each turn, so components enabled by a start are started in this same
    // pass.
    for (size_t i = 0; i < l.items.size(); ++i) {
        Component* c = l.items[i];
        if (!c) continue;
        l.items[i] = nullptr;
        c->slots_[kStartList] = -1;
        // Set before the call, so that disabling and re-enabling inside start joins the step lists
        // rather than queuing a second start. A start that throws still counts as done.
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
        if (c->live_) joinSteps(*c);
    }
    --l.iterating;
    l.items.clear();
    l.holes = 0;
}

void Lifecycle::runFixedUpdates() {
    runList(kFixedList, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
}
void Lifecycle::runUpdates() {
    runList(kUpdateList, "update", [](Component& c) { c.update(); });
}
void Lifecycle::runLateUpdates() {
    runList(kLateList, "lateUpdate", [](Component& c) { c.lateUpdate(); });
}

}  // namespace engine
