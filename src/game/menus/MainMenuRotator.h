#pragma once

#include "platform/core/Component.h"

namespace game {

// Turns its object about its own z axis, for the menu's backdrop.
class MainMenuRotator : public engine::Component {
    MM_COMPONENT(MainMenuRotator, engine::Component)

  public:
    static void describe(engine::TypeBuilder<MainMenuRotator>&) {}

    static constexpr float kDegreesPerSecond = 81.0f;

    void update() override;
};

}  // namespace game
