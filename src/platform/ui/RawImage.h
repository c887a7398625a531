#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace engine {

// A texture drawn as it is, without sprite borders: the part `uvRect` selects (in texture
// coordinates, 0..1) fills the element's rectangle.
class RawImage : public Graphic {
    MM_COMPONENT(RawImage, Graphic)

  public:
    static void describe(TypeBuilder<RawImage>& t);

    void draw(UiPainter& painter, const UiElement& element, Color color) const override;

    std::string texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
