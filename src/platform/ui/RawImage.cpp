#include "platform/ui/RawImage.h"

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {

void RawImage::describe(TypeBuilder<RawImage>& t) {
    MM_FIELDS(t, texture, uvRect);
}

void RawImage::draw(UiPainter& painter, const UiElement& e, Color color) const {
    const Rect& cell = painter.atlas().sprite(texture).uv;
    // `uvRect` selects within the texture's own cell of the atlas.
    painter.quad(e.rect,
                 {cell.x + uvRect.x * cell.width, cell.y + uvRect.y * cell.height,
                  uvRect.width * cell.width, uvRect.height * cell.height},
                 color);
}

}  // namespace engine
