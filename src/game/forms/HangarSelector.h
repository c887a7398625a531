#pragma once

#include <string>
#include <vector>

#include "game/forms/HangarForm.h"
#include "platform/core/Component.h"

namespace game {

// Puts one of the hangar's forms under control by name: shows its form, camera and
// controls, hides every other entry's, and makes it the session's active player.
class HangarSelector : public engine::Component {
    MM_COMPONENT(HangarSelector, engine::Component)

  public:
    static void describe(engine::TypeBuilder<HangarSelector>& t);

    std::vector<HangarForm> forms;
    // The entry picked before the first frame.
    std::string startForm;
    std::string current;

    // An unknown name is refused (logged) and the current form stays.
    void Pick(std::string formName);

    void start() override;
};

}  // namespace game
