#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class LevelSelection;

// Shows which page of the level list is open, as "PAGE 2 / 3".
class LevelPageLabel : public engine::Component {
    MM_COMPONENT(LevelPageLabel, engine::Component)

  public:
    static void describe(engine::TypeBuilder<LevelPageLabel>& t);

    engine::Ref<LevelSelection> list;
    engine::Ref<engine::Text> label;

    void update() override;

  private:
    int shown_ = -1;
};

}  // namespace game
