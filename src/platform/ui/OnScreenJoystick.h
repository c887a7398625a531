#pragma once

#include <string>

#include "platform/math/Vec2.h"
#include "platform/ui/UiControl.h"

namespace engine {

class RectTransform;

// A touch stick on a UI element. While it is held, the pointer's offset from the
// element's centre, over `radius` and clamped to the unit circle, is written to the two
// axes every frame; releasing it, disabling it or hiding it puts them back to 0.
// Pointer positions are in the canvas's reference pixels, origin bottom-left.
class OnScreenJoystick : public UiControl {
    MM_COMPONENT(OnScreenJoystick, UiControl)

  public:
    static void describe(TypeBuilder<OnScreenJoystick>& t);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100.0f;
    // A fraction of the radius: shorter offsets read 0, longer ones are rescaled so the
    // output still grows smoothly from 0 at the dead zone's edge to 1 at the rim.
    float deadZone = 0.0f;
    // Optional knob moved with the stick (anchored position = clamped offset).
    Ref<RectTransform> handle;

    // Ignored while the stick cannot be operated (disabled or hidden).
    void press(Vec2 pointer);
    void drag(Vec2 pointer);
    void release();

    bool held() const { return held_; }
    Vec2 value() const { return value_; }

    void update() override;
    void onDisable() override;

    // A pointer's offset from the element's centre as laid out on screen counts, so the
    // stick agrees with what is drawn whatever the window's shape.
    void onPointerDown(const UiPointer& pointer) override;
    void onPointerDrag(const UiPointer& pointer) override;
    void onPointerUp(const UiPointer& /*pointer*/) override { release(); }
    void onPointerCancel() override { release(); }
    // Without a picture: a ring, and a knob unless `handle` shows one.
    void draw(UiPainter& painter, const UiElement& element, Color tint) const override;
    bool standsInForPlainPanel() const override { return true; }

  private:
    Vec2 centre() const;
    Vec2 referencePoint(const UiPointer& pointer) const;
    void writeAxes(Vec2 value);

    bool held_ = false;
    Vec2 value_ = Vec2::zero();
};

// The centre of `element`'s rectangle in its canvas's reference pixels, laid out from the
// canvas down through every RectTransform on the way.
Vec2 canvasCentreOf(const GameObject& element);

}  // namespace engine
