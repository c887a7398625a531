/*
 * Finds the canvas an element belongs to, and draws a world-space canvas as two glowing boxes, a
 * dark backing and a coloured bar sized by the image's fill amount.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    MM_FIELDS(t, renderMode, sortingOrder, navigable, referenceWidth, referenceHeight);
}

Canvas* Canvas::of(const GameObject& element) {
    return element.getComponentInParent<Canvas>();
}

void Canvas::addToDrawList(DrawList& out) const {
    if (!enabled() || renderMode != RenderMode::WorldSpace) return;
    const Image* bar = getComponent<Image>();
    if (!bar || !bar->enabled()) return;
    constexpr float kWidth = 1.4f;
    constexpr float kThickness = 0.16f;
    const float fill = std::clamp(bar->fillAmount(), 0.0f, 1.0f);
    if (fill <= 0) return;
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const float width = kWidth * fill;
    // Moving the centre by half the missing width keeps the left end in place: at fill 0.5 the
    // width is 0.7 and the shift -0.35, so the bar still starts at -0.7.
    const Vec3 centre = t.position() + rotation * Vec3{(width - kWidth) * 0.5f, 0, 0};
    DrawInstance bg;
    bg.model = Mat4::trs(t.position(), rotation, {kWidth + 0.08f, kThickness + 0.08f, 0.05f});
    bg.color = Color{0.05f, 0.05f, 0.05f, 1};
    bg.glow = true;
    DrawInstance fg;
    // Pulled 0.03 along the local negative z axis, the bar's face stands at -0.06, in front of the
    // backing's at -0.025.
    fg.model =
        Mat4::trs(centre - rotation * Vec3{0, 0, 0.03f}, rotation, {width, kThickness, 0.06f});
    fg.color = bar->color;
    fg.glow = true;
    auto& boxes = out.byShape[static_cast<size_t>(Primitive::Box)];
    boxes.push_back(bg);
    boxes.push_back(fg);
}

}  // namespace engine
