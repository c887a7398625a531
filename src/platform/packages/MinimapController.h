#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {

// The HUD minimap: what it centres on and turns with. Item markers (pickups, enemies
// shown on the map) belong here too and come with the map's drawing in a later change.
class MinimapController : public Component {
    MM_COMPONENT(MinimapController, Component)

  public:
    static void describe(TypeBuilder<MinimapController>& t);

    // Null when no target was set or it was destroyed.
    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* target) { target_ = target; }

  private:
    Ref<GameObject> target_;
};

}  // namespace engine
