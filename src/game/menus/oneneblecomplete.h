#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// On the win dialog: shows the rating prompt after the 3rd, 6th and 10th level until the
// player has rated the game, and the native-ad view once they have.
class oneneblecomplete : public engine::Component {
    MM_COMPONENT(oneneblecomplete, engine::Component)

  public:
    static void describe(engine::TypeBuilder<oneneblecomplete>& t);

    // Level indices (0-based) after which the prompt is offered.
    static bool promptsAfter(int levelIndex) {
        return levelIndex == 2 || levelIndex == 5 || levelIndex == 9;
    }

    engine::Ref<engine::GameObject> nativead;
    engine::Ref<engine::GameObject> rateus;
    int levelno = 0;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
