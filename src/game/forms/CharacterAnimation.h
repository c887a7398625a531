#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

// Hands a walking form's pace to its animator each frame: the float `parameter` gets how fast
// the character moves along its facing (0..1, backwards counts too), so the walk clip and its
// footstep events play only while the form walks.
class CharacterAnimation : public engine::Component {
    MM_COMPONENT(CharacterAnimation, engine::Component)

  public:
    static void describe(engine::TypeBuilder<CharacterAnimation>& t);

    std::string parameter = "Forward";

    void update() override;
};

}  // namespace game
