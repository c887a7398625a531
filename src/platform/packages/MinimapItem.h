#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// A marker on the HUD minimap for its object (an enemy, a pickup). It shows while the
// object is active; `remove()` takes it off the map for good.
class MinimapItem : public Component {
    MM_COMPONENT(MinimapItem, Component)

  public:
    static void describe(TypeBuilder<MinimapItem>& t);

    std::string icon = "dot";
    Color color = Color::red();

    bool shown() const { return shown_ && !removed_; }
    bool removed() const { return removed_; }
    void remove();

    void onEnable() override;
    void onDisable() override;

  private:
    void hide();
    bool shown_ = false;
    bool removed_ = false;
};

}  // namespace engine
