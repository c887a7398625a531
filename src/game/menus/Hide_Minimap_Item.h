#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/MinimapItem.h"

namespace game {

// Keeps its object's minimap marker on the map only while the object is shown.
class Hide_Minimap_Item : public engine::Component {
    MM_COMPONENT(Hide_Minimap_Item, engine::Component)

  public:
    void onEnable() override { showMarker(true); }
    void onDisable() override { showMarker(false); }

  private:
    void showMarker(bool shown) {
        if (auto* marker = getComponent<engine::MinimapItem>()) marker->setEnabled(shown);
    }
};

}  // namespace game
