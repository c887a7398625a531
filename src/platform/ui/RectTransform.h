#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

namespace engine {

// Where a UI element sits in its parent's rectangle. It lives beside the object's
// Transform: anchors are fractions of the parent's rectangle, the pivot a fraction of the
// element's own, and the anchored position and size delta are in reference pixels.
class RectTransform : public Component {
    MM_COMPONENT(RectTransform, Component)

  public:
    static void describe(TypeBuilder<RectTransform>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition = Vec2::zero();
    Vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
