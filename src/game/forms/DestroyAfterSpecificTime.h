#pragma once

#include "platform/core/Component.h"

namespace game {

// Destroys its object a set time after before its first frame.
class DestroyAfterSpecificTime : public engine::Component {
    MM_COMPONENT(DestroyAfterSpecificTime, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DestroyAfterSpecificTime>& t);

    float time = 0;  // seconds

    void start() override;
};

}  // namespace game
