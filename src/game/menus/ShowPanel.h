#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// Lets a button open or close a panel that no controller owns (the daily-reward calendar
// from the title panel).
class ShowPanel : public engine::Component {
    MM_COMPONENT(ShowPanel, engine::Component)

  public:
    static void describe(engine::TypeBuilder<ShowPanel>& t) {
        MM_FIELDS(t, target);
        MM_OPS(t, Show, Hide);
    }

    engine::Ref<engine::GameObject> target;

    void Show() {
        if (target) target->setActive(true);
    }
    void Hide() {
        if (target) target->setActive(false);
    }
};

}  // namespace game
