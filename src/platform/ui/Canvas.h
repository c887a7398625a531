#pragma once

#include "platform/core/Component.h"

namespace engine {

// The root of a screen-space UI tree. Elements below it are laid out against a reference
// resolution and drawn in `sortingOrder` (higher on top of lower).
class Canvas : public Component {
    MM_COMPONENT(Canvas, Component)

  public:
    static void describe(TypeBuilder<Canvas>& t);

    // The nearest canvas on `element` or above it; null for an element outside any canvas.
    static Canvas* of(const GameObject& element);

    int sortingOrder = 0;
    int referenceWidth = 1280;
    int referenceHeight = 720;
};

}  // namespace engine
