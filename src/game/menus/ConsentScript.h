#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// The first-launch privacy and terms dialog. It starts the analytics SDK, shows the dialog
// until the player accepts it once, and then moves on to the next scene by build index.
class ConsentScript : public engine::Component {
    MM_COMPONENT(ConsentScript, engine::Component)

  public:
    static void describe(engine::TypeBuilder<ConsentScript>& t);

    int nextSceneIndex = 1;
    // Empty: the link settings' privacy policy and terms pages.
    std::string PrivacyPolicyLink, TermConditionsLink;
    engine::Ref<engine::GameObject> dialog;  // the component's first child

    void awake() override;
    void start() override;
    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

  private:
    void leave();
};

}  // namespace game
