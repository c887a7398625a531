#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// The numbers of one level, on its level root: time limit, points target and objective.
class LevelStats : public engine::Component {
    MM_COMPONENT(LevelStats, engine::Component)

  public:
    static void describe(engine::TypeBuilder<LevelStats>& t);

    bool showtext = false;
    float time = 0;
    int pointsToWin = 0;
    std::string message;
    std::string freemode;
    int mode = 0;

    void awake() override;
    void onEnable() override;
};

}  // namespace game
