#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class Canvas;
class UiPainter;
struct UiElement;

// Base of everything the UI draws: a tint and whether pointer hits stop on it. Only its
// kinds (text, images) are attached to objects; each adds its own look in `draw`.
class Graphic : public Component {
    MM_COMPONENT(Graphic, Component)

  public:
    static void describe(TypeBuilder<Graphic>& t);

    // The canvas this element is drawn on, if any.
    Canvas* canvas() const;

    // Adds this graphic to the frame in `color` (its own colour, tinted by the state of the
    // control it belongs to).
    virtual void draw(UiPainter& painter, const UiElement& element, Color color) const = 0;
    // Whether it only fills its rectangle (a panel without a picture), so a touch
    // control's own look can stand in for it.
    virtual bool plainPanel() const { return false; }

    Color color = Color::white();
    bool raycastTarget = true;

  protected:
    Graphic() = default;
};

}  // namespace engine
