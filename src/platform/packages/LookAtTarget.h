#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

// Turns its object to face a target after every frame's movement.
class LookAtTarget : public Component {
    MM_COMPONENT(LookAtTarget, Component)

  public:
    static void describe(TypeBuilder<LookAtTarget>& t) { MM_FIELDS(t, target); }

    Ref<GameObject> target;

    void lateUpdate() override {
        if (GameObject* t = target.get()) transform().lookAt(t->transform().position());
    }
};

}  // namespace engine
