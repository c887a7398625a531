#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <vector>

namespace engine {

class MinimapItem;

// The HUD minimap: what it centres on and turns with, and the item markers on it.
class MinimapController : public Component {
    MM_COMPONENT(MinimapController, Component)

  public:
    static void describe(TypeBuilder<MinimapController>& t);

    // Null when no target was set or it was destroyed.
    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* target) { target_ = target; }

    // Markers currently on the map, in the order they appeared; dead ones are skipped.
    std::vector<MinimapItem*> items() const;
    void addItem(MinimapItem& item);
    void removeItem(MinimapItem& item);

  private:
    Ref<GameObject> target_;
    std::vector<Ref<MinimapItem>> items_;
};

}  // namespace engine
