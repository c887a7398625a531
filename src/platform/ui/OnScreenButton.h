#pragma once

#include <string>

#include "platform/ui/Signal.h"
#include "platform/ui/UiControl.h"

namespace engine {

// A touch button on a UI element that holds a named virtual button while pressed.
// Disabling or hiding it while held lets the button go, so it never stays down.
class OnScreenButton : public UiControl {
    MM_COMPONENT(OnScreenButton, UiControl)

  public:
    static void describe(TypeBuilder<OnScreenButton>& t);

    std::string buttonName = "Fire1";
    // Raised when the button goes down and when it comes up (a let-go on hiding too).
    Signal<> onPress;
    Signal<> onRelease;

    // Ignored while the button cannot be operated (disabled or hidden).
    void pointerDown();
    void pointerUp();
    bool held() const { return held_; }

    void onDisable() override;

    // Held while any pointer holds it, however far it is dragged.
    void onPointerDown(const UiPointer& /*pointer*/) override { pointerDown(); }
    void onPointerUp(const UiPointer& pointer) override;
    void onPointerCancel() override { pointerUp(); }
    // Without a picture: a disc labelled with the button's name.
    void draw(UiPainter& painter, const UiElement& element, Color tint) const override;
    bool standsInForPlainPanel() const override { return true; }

  private:
    bool held_ = false;
};

}  // namespace engine
