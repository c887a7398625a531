#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// Hides its object `time` seconds after it is shown (a banner or a hint that goes away).
class DisableObject : public engine::Component {
    MM_COMPONENT(DisableObject, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DisableObject>& t) {
        MM_FIELDS(t, time);
        MM_OPS(t, Hide);
    }

    float time = 0;

    void onEnable() override { invoke("Hide", time); }
    void Hide() { gameObject().setActive(false); }
};

}  // namespace game
