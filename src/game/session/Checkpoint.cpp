#include "game/session/Checkpoint.h"

#include "platform/core/Log.h"

namespace game {

void Checkpoint::describe(engine::TypeBuilder<Checkpoint>& t) {
    // The event is not a value; scenes see how many listeners it has.
    t.readOnly<int>("CheckpointActivated",
                    [](const Checkpoint& c) { return c.CheckpointActivated.listenerCount(); });
}

void Checkpoint::onTriggerEnter(engine::Collider&) {
    engine::log::info("Checkpoint", "Activate");
    if (CheckpointActivated.listenerCount() > 0) CheckpointActivated.invoke();
}

}  // namespace game
