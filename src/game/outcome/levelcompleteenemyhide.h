#pragma once

#include "platform/core/Component.h"

namespace game {

// A trigger volume at the level's end: enemies and flying bullets that enter it vanish.
class levelcompleteenemyhide : public engine::Component {
    MM_COMPONENT(levelcompleteenemyhide, engine::Component)

  public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
