#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// Shows its icons while its object is shown, and hides them with it.
class OnDisableIcon : public engine::Component {
    MM_COMPONENT(OnDisableIcon, engine::Component)

  public:
    static void describe(engine::TypeBuilder<OnDisableIcon>& t) { MM_FIELDS(t, iconAds); }

    std::vector<engine::Ref<engine::GameObject>> iconAds;

    void onEnable() override { showIcons(true); }
    void onDisable() override { showIcons(false); }

  private:
    void showIcons(bool shown) {
        for (auto& icon : iconAds) {
            if (icon) icon->setActive(shown);
        }
    }
};

}  // namespace game
