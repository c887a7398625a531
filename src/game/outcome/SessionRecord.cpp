#include "game/outcome/SessionRecord.h"

#include <memory>

#include "platform/core/World.h"

namespace game {

SessionRecord& SessionRecord::of(engine::World& world) {
    if (auto* record = world.service<SessionRecord>()) return *record;
    return world.setService(std::make_unique<SessionRecord>());
}

}  // namespace game
