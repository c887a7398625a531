#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("navigable", &Canvas::navigable)
        .field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight);
}

Canvas* Canvas::of(const GameObject& element) {
    return element.getComponentInParent<Canvas>();
}

}  // namespace engine
