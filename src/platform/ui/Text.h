#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
MM_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

// A line or block of UI text.
class Text : public Graphic {
    MM_COMPONENT(Text, Graphic)

  public:
    static void describe(TypeBuilder<Text>& t);

    void draw(UiPainter& painter, const UiElement& element, Color color) const override;

    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // empty: the default font
};

}  // namespace engine
