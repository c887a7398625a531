#pragma once

#include "platform/core/Component.h"

namespace game {

// A trigger volume that notes the player leaving it.
class OutOfPlay : public engine::Component {
    MM_COMPONENT(OutOfPlay, engine::Component)

  public:
    static void describe(engine::TypeBuilder<OutOfPlay>& t);

    bool once = false;

    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
