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

// What a text draws behind its letters so it reads over any background: a dark halo all
// round, or the same halo dropped down and to the right.
enum class TextEffect { None, Shadow, Outline };
MM_ENUM_NAMES(TextEffect, "None", "Shadow", "Outline")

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
    TextEffect effect = TextEffect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.85f};
};

}  // namespace engine
