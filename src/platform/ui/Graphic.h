#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class Canvas;

// Base of everything the UI draws: a tint and whether pointer hits stop on it. Only its
// kinds (text, images) are attached to objects.
class Graphic : public Component {
    MM_COMPONENT(Graphic, Component)

  public:
    static void describe(TypeBuilder<Graphic>& t);

    // The canvas this element is drawn on, if any.
    Canvas* canvas() const;

    Color color = Color::white();
    bool raycastTarget = true;

  protected:
    Graphic() = default;
};

}  // namespace engine
