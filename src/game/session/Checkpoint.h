#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Signal.h"

namespace game {

// A trigger volume that raises CheckpointActivated for whatever enters it.
class Checkpoint : public engine::Component {
    MM_COMPONENT(Checkpoint, engine::Component)

  public:
    static void describe(engine::TypeBuilder<Checkpoint>& t);

    engine::Signal<> CheckpointActivated;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
