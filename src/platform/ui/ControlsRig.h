#pragma once

#include "platform/core/Component.h"

namespace engine {

// The root of a form's on-screen controls, switched off and on as the player changes
// form. Switching it off lets go of every control under it (as a cancelled pointer
// would), so no axis or button stays held by a control nobody can see.
class ControlsRig : public Component {
    MM_COMPONENT(ControlsRig, Component)

  public:
    static void describe(TypeBuilder<ControlsRig>& t);

    void show();
    void hide();
    bool shown() const;
    // Lets go of every control under the rig, shown or not.
    void releaseAll();

    void onDisable() override;
};

}  // namespace engine
