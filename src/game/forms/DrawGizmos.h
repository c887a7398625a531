#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace game {

// Marks its position with a sphere in the scene editor; it does nothing while the game runs.
class DrawGizmos : public engine::Component {
    MM_COMPONENT(DrawGizmos, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DrawGizmos>& t);

    engine::Color color = engine::Color::green();
    float size = 1;
};

}  // namespace game
