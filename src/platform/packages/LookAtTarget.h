#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

// Turns its object to face a target after every frame's movement. Without a `target` it
// faces the first active object tagged `targetTag` (a template cannot name a scene object),
// or that object's child `targetChild` when it has one; it looks again whenever the one it
// found is hidden or gone.
class LookAtTarget : public Component {
    MM_COMPONENT(LookAtTarget, Component)

  public:
    static void describe(TypeBuilder<LookAtTarget>& t);

    Ref<GameObject> target;
    std::string targetTag;
    std::string targetChild;

    // The object faced now, or null.
    GameObject* currentTarget();

    void lateUpdate() override;

  private:
    Ref<GameObject> found_;
};

}  // namespace engine
