#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Signal.h"

namespace engine {

// A touch button on a UI element that holds a named virtual button while pressed.
// Disabling or hiding it while held lets the button go, so it never stays down.
class OnScreenButton : public Component {
    MM_COMPONENT(OnScreenButton, Component)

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

  private:
    bool held_ = false;
};

}  // namespace engine
