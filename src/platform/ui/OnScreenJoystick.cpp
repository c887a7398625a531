/*
 * Turns pointer positions into two input axes and draws the stick. Pointer events go through
 * referencePoint, which converts a screen offset into canvas reference pixels, and then to press
 * or drag. drag scales the offset by the radius, applies the dead zone and hands the result to
 * writeAxes, which stores it in value_ for update to repeat and draw to show. held_ gates this
 * path: press sets it, release clears it, and drag, release and update do nothing without it.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {

void OnScreenJoystick::describe(TypeBuilder<OnScreenJoystick>& t) {
    MM_FIELDS(t, horizontalAxis, verticalAxis, radius, deadZone, handle);
    MM_OPS(t, press, drag, release);
}

// Climbs to the nearest Canvas, collecting RectTransforms, then resolves rectangles from the
// outermost one inwards because each depends on its parent's. Objects without a RectTransform are
// skipped, and one on the canvas object itself is not used. With no canvas the layout starts from
// a zero-sized rectangle at the origin.
Vec2 canvasCentreOf(const GameObject& element) {
    std::vector<const RectTransform*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().getComponent<Canvas>()) {
            canvas = c;
            break;
        }
        if (auto* r = t->gameObject().getComponent<RectTransform>()) chain.push_back(r);
    }
    Vec2 min = Vec2::zero();
    Vec2 size = canvas ? Vec2{static_cast<float>(canvas->referenceWidth),
                              static_cast<float>(canvas->referenceHeight)}
                       : Vec2::zero();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform& r = **it;
        const Vec2 anchorLo{min.x + r.anchorMin.x * size.x, min.y + r.anchorMin.y * size.y};
        const Vec2 anchorHi{min.x + r.anchorMax.x * size.x, min.y + r.anchorMax.y * size.y};
        // sizeDelta is added to the span between the anchors. With anchors 0 and 1 in a parent 400
        // wide, a delta of -20 gives 380; with equal anchors the delta is the whole size.
        const Vec2 ownSize = anchorHi - anchorLo + r.sizeDelta;
        const Vec2 pivotAt{
            anchorLo.x + (anchorHi.x - anchorLo.x) * r.pivot.x + r.anchoredPosition.x,
            anchorLo.y + (anchorHi.y - anchorLo.y) * r.pivot.y + r.anchoredPosition.y};
        // Steps back from the pivot to the lower-left corner. With the pivot at x 1060, a width of
        // 200 and a pivot fraction of 0.5, the left edge is 960.
        min = {pivotAt.x - ownSize.x * r.pivot.x, pivotAt.y - ownSize.y * r.pivot.y};
        size = ownSize;
    }
    return {min.x + size.x * 0.5f, min.y + size.y * 0.5f};
}

Vec2 OnScreenJoystick::centre() const {
    return canvasCentreOf(gameObject());
}

void OnScreenJoystick::press(Vec2 pointer) {
    if (!isActiveAndEnabled()) return;
    // Must be set before the call to drag, which returns at once when the stick is not held.
    held_ = true;
    drag(pointer);
}

void OnScreenJoystick::drag(Vec2 pointer) {
    if (!held_) return;
    // A radius of zero or less reads as no deflection instead of dividing by it.
    Vec2 v = radius > 0 ? (pointer - centre()) / radius : Vec2::zero();
    const float m = v.magnitude();
    if (m > 1.0f) v = v / m;
    if (handle) handle->anchoredPosition = v * radius;
    const float reach = std::min(m, 1.0f);
    // Kept below 1 so the divisor 1 - dz cannot reach zero.
    const float dz = std::clamp(deadZone, 0.0f, 0.999f);
    if (reach <= dz) {
        writeAxes(Vec2::zero());
    } else {
        // With radius 100 and deadZone 0.2, an offset of (60, 0) has reach 0.6 and writes (0.6 -
        // 0.2) / 0.8 = 0.5, while the handle still moves the full 60. A zero vector never gets
        // here, since a reach of 0 took the branch above.
        writeAxes(v.normalized() * ((reach - dz) / (1.0f - dz)));
    }
}

void OnScreenJoystick::release() {
    if (!held_) return;
    held_ = false;
    if (handle) handle->anchoredPosition = Vec2::zero();
    writeAxes(Vec2::zero());
}

void OnScreenJoystick::update() {
    // Repeats the last value, so the axes stay set in frames without a drag event.
    if (held_) writeAxes(value_);
}

void OnScreenJoystick::onDisable() {
    release();
}

void OnScreenJoystick::writeAxes(Vec2 value) {
    value_ = value;
    Input& input = world().input();
    input.setAxis(horizontalAxis, value.x);
    input.setAxis(verticalAxis, value.y);
}

Vec2 OnScreenJoystick::referencePoint(const UiPointer& pointer) const {
    const float s = pointer.scale > 0 ? pointer.scale : 1.0f;
    // drag subtracts centre() again, which leaves just the on-screen offset. At scale 2, a pointer
    // 50 pixels right of the drawn centre counts as 25.
    return centre() + (pointer.pixel - rectCentre(pointer.rect)) / s;
}

void OnScreenJoystick::onPointerDown(const UiPointer& pointer) {
    press(referencePoint(pointer));
}

void OnScreenJoystick::onPointerDrag(const UiPointer& pointer) {
    drag(referencePoint(pointer));
}

void OnScreenJoystick::draw(UiPainter& painter, const UiElement& e, Color /*tint*/) const {
    const Rect base = fitAspect(e.rect, 1.0f);
    painter.quad(base, SpriteAtlas::Kind::Ring, {1, 1, 1, 0.4f});
    if (handle) return;  // the knob is an element of its own
    const float knob = base.width * 0.4f;
    // Uses value_, so this knob shows the output after the dead zone, whereas `handle` follows the
    // clamped offset.
    const Vec2 centre{base.x + base.width * 0.5f + value_.x * radius * e.scale,
                      base.y + base.height * 0.5f + value_.y * radius * e.scale};
    painter.quad({centre.x - knob * 0.5f, centre.y - knob * 0.5f, knob, knob},
                 SpriteAtlas::Kind::Circle, {1, 1, 1, held_ ? 0.75f : 0.5f});
}

}  // namespace engine
