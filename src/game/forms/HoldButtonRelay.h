#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Signal.h"

namespace game {

// Turns a held virtual button (an on-screen button, a key binding or a script) into press
// and release calls, for controls whose operations want both: hold-to-climb, hold-to-fire.
// Hiding or disabling it while held reports a release, so nothing stays pressed.
class HoldButtonRelay : public engine::Component {
    MM_COMPONENT(HoldButtonRelay, engine::Component)

  public:
    static void describe(engine::TypeBuilder<HoldButtonRelay>& t);

    std::string buttonName;
    engine::Signal<bool> onHeldChanged;  // true on press, false on release
    engine::Signal<> onPress;
    engine::Signal<> onRelease;

    bool held() const { return held_; }

    void update() override;
    void onDisable() override;

  private:
    void setHeld(bool held);
    bool held_ = false;
};

}  // namespace game
