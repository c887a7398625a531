#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    MM_FIELDS(t, renderMode, sortingOrder, navigable, referenceWidth, referenceHeight);
}

Canvas* Canvas::of(const GameObject& element) {
    return element.getComponentInParent<Canvas>();
}

}  // namespace engine
