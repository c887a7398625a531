#pragma once

#include "platform/core/Component.h"

namespace game {

// A placeholder carried by some scenes; its after-frame step does nothing.
class DisableMouseEditorRFPS : public engine::Component {
    MM_COMPONENT(DisableMouseEditorRFPS, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DisableMouseEditorRFPS>& t);

    void lateUpdate() override {}
};

}  // namespace game
