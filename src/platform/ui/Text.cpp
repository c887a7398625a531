/*
 * Hands the text's fields to MM_FIELDS and paints the string in the element's rectangle,
 * multiplying the font size by the element's scale so letters grow with the canvas.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
    MM_FIELDS(t, text, fontSize, alignment, font, effect, effectColor);
}

void Text::draw(UiPainter& painter, const UiElement& e, Color color) const {
    painter.text(text, e.rect, static_cast<float>(fontSize) * e.scale, alignment, color, true,
                 {effect, effectColor});
}

}  // namespace engine
