#pragma once

#include "platform/core/Component.h"

namespace game {

// Framing data placed on an object a follow camera frames. The defaults match the follow
// camera's own, so an object with untouched stats is framed as the camera would by itself.
class CamStats : public engine::Component {
    MM_COMPONENT(CamStats, engine::Component)

  public:
    static void describe(engine::TypeBuilder<CamStats>& t);

    float distance = 3;
    float height = 3;
    float rotationDamping = 10;
    float heightDamping = 5;
};

}  // namespace game
