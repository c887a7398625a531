#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

// Lets a named virtual button (a key or pad button through the key map) work an on-screen
// control on the same object: a press clicks its Button, or holds its OnScreenButton while
// the virtual button is held. Controls that are hidden, not interactable or under a modal
// dialog ignore it, as they ignore touches.
class ButtonShortcut : public Component {
    MM_COMPONENT(ButtonShortcut, Component)

  public:
    static void describe(TypeBuilder<ButtonShortcut>& t);

    std::string buttonName;

    void update() override;
    void onDisable() override;

  private:
    bool holding_ = false;
};

}  // namespace engine
