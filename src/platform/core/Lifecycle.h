#pragma once

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;
class GameObject;
class World;

// Drives the life-cycle steps of components. Per-frame, physics-step and after-frame
// steps are lists that a component joins once it has started and is active and enabled,
// and leaves when it is disabled; nothing is called on components that do not override
// the step.
//
// Order, as the frame loop runs it:
//   creation (awake) and enable: when an object becomes active in the hierarchy, depth-first
//     in hierarchy order, component by component (awake only the first time); for a loaded
//     scene or a new template copy, only once the whole tree is built;
//   first frame (start): once, in the frame loop's start pass after the component was
//     first enabled, before its first per-frame or physics step;
//   disable: when it stops being active and enabled; destruction (onDestroy) when the
//     object or component is destroyed, after disable.
class Lifecycle {
  public:
    enum List : int { kStartList = 0, kUpdateList, kFixedList, kLateList, kListCount };

    explicit Lifecycle(World& world) : world_(world) {}

    // While building a scene or a template, creation waits until the tree is complete.
    void beginBuild() { ++building_; }
    void endBuild() { --building_; }
    bool building() const { return building_ > 0; }

    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root);
    void componentAttached(Component& component);
    void enabledChanged(Component& component);
    void destroyTree(GameObject& root);
    void destroyComponent(Component& component);
    void forget(Component& component);

    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();

    size_t listSize(List list) const { return lists_[list].items.size(); }

    // Runs one life-cycle step, catching and logging what escapes it.
    template <class Fn>
    static void guarded(Component& component, std::string_view step, Fn&& fn);

  private:
    struct StepList {
        std::vector<Component*> items;
        size_t holes = 0;
        int iterating = 0;
    };
    void bringUp(Component& c);
    void bringDown(Component& c);
    void join(Component& c, List list);
    void leave(Component& c, List list);
    void joinSteps(Component& c);
    void compact(List list);
    template <class Step>
    void runList(List list, std::string_view name, Step step);

    World& world_;
    StepList lists_[kListCount];
    int building_ = 0;
};

void reportStepFailure(Component& component, std::string_view step, const char* what,
                       bool missingReference);

template <class Fn>
void Lifecycle::guarded(Component& component, std::string_view step, Fn&& fn) {
    try {
        fn();
    } catch (const MissingReference& e) {
        reportStepFailure(component, step, e.what(), true);
    } catch (const std::exception& e) {
        reportStepFailure(component, step, e.what(), false);
    }
}

}  // namespace engine
