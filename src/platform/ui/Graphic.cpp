#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

namespace engine {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const {
    return Canvas::of(gameObject());
}

}  // namespace engine
