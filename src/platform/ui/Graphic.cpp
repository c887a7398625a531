/*
 * Exposes the shared tint and hit flag, and looks the canvas up afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

namespace engine {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    MM_FIELDS(t, color, raycastTarget);
}

Canvas* Graphic::canvas() const {
    return Canvas::of(gameObject());
}

}  // namespace engine
