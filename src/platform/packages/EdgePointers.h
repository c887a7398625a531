#pragma once

#include <optional>

#include "platform/core/Object.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Camera;
class MinimapController;

// Arrows at the edge of its element pointing towards the minimap's markers that the view
// does not show: the nearest `maxPointers` within `range` metres of the map's target, in
// their marker's colour, fainter the further away. An arrow that would cover a shown part
// of the UI (a button, a text, a panel) moves in towards the middle until it is clear, and
// is left out when it never is. The view is the shown camera drawn last (highest depth).
// It lets pointers through to what lies beneath.
class EdgePointers : public Graphic {
    MM_COMPONENT(EdgePointers, Graphic)

  public:
    static void describe(TypeBuilder<EdgePointers>& t);

    EdgePointers() { raycastTarget = false; }

    // Null: the scene's minimap.
    Ref<MinimapController> minimap;
    float range = 90.0f;
    int maxPointers = 3;
    float size = 30.0f;  // reference pixels
    // Aimed at this height above a marker's object (its body rather than its feet).
    float aimHeight = 1.2f;

    // The direction on screen (x right, y up, not normalised) from the view's centre
    // towards `world` seen through `camera` on a screen of `aspect` (width / height), or
    // nothing when the point is in view.
    static std::optional<Vec2> offscreenDirection(const Camera& camera, float aspect, Vec3 world);

    void draw(UiPainter& painter, const UiElement& element, Color color) const override;
};

}  // namespace engine
