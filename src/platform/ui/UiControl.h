#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace engine {

class UiPainter;
struct UiElement;

// A pointer (the mouse or a finger) as it reaches a control.
struct UiPointer {
    int id = 0;
    Vec2 pixel;  // framebuffer pixels, origin bottom-left
    // The control's rectangle in framebuffer pixels and the canvas scale (framebuffer
    // pixels per reference pixel), as laid out for this event. Set for down and drag.
    Rect rect;
    float scale = 1.0f;
    bool over = false;       // up: let go over this control
    bool stillHeld = false;  // up: another pointer still holds it
};

// The base of everything on a canvas that takes pointers: buttons, sliders, touch sticks
// and buttons. `UiEventSystem` finds the control under a pointer and calls its handlers;
// `buildUiDrawList` calls `draw` after the graphics on the control's object. A control
// does only what it overrides.
//
// A pointer reaches a control as one press (down), any number of drags and one up, or a
// cancel instead of the up when everything is let go at once (focus lost). Down and drag
// arrive only while the control is interactable; up and cancel always do, so a control
// can let go of what it holds.
class UiControl : public Component {
    MM_COMPONENT(UiControl, Component)

  public:
    // Operable now. One that is not still keeps pointers from what lies beneath it.
    virtual bool isInteractable() const { return isActiveAndEnabled(); }

    virtual void onPointerDown(const UiPointer& /*pointer*/) {}
    virtual void onPointerDrag(const UiPointer& /*pointer*/) {}
    virtual void onPointerUp(const UiPointer& /*pointer*/) {}
    virtual void onPointerCancel() {}

    // Whether keyboard and pad navigation can select it; submit operates the selection
    // and says whether anything happened.
    virtual bool navigable() const { return false; }
    virtual bool onSubmit() { return false; }

    // Adds the control's own look over the object's graphics. `tint` is its state
    // colour (pressed, disabled) when it has one, else white.
    virtual void draw(UiPainter& /*painter*/, const UiElement& /*element*/, Color /*tint*/) const {}
    // Touch controls bring a default look that stands in for a plain panel: a graphic
    // that only fills the rectangle is left out, and the control draws only when no other
    // graphic on its object did.
    virtual bool standsInForPlainPanel() const { return false; }

  protected:
    UiControl() = default;
};

}  // namespace engine
