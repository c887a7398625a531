#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

// The level-up banner of the win screen, counting from the level just played to the next.
class LevelUp : public engine::Component {
    MM_COMPONENT(LevelUp, engine::Component)

  public:
    static void describe(engine::TypeBuilder<LevelUp>& t);

    engine::Ref<engine::GameObject> levelup;
    engine::Ref<engine::Text> leveluptext;
    int levelno = 0;

    void onEnable() override;
    void showLevelUp();
};

}  // namespace game
