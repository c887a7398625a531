/*
 * Finds a receiver's pool member on demand and leaves its explosion and wreck through the world's
 * object pools.
 */
#include "game/enemies/ReceiverHelpers.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

namespace damage_detail {

engine::PoolMember* poolMember(engine::Component& receiver,
                               engine::Ref<engine::PoolMember>& found) {
    // The result is kept in the caller's reference, while a failed search is repeated on the next
    // call.
    if (!found) found = receiver.getComponent<engine::PoolMember>();
    return found.get();
}

void createWreck(engine::Component& receiver, const engine::TemplateRef& effect,
                 const engine::TemplateRef& wreck, bool wreckRequired) {
    if (effect.empty()) return;
    // The pose is read once, so explosion and wreck share the same spot and facing.
    const engine::Vec3 at = receiver.transform().position();
    const engine::Quat facing = receiver.transform().rotation();
    engine::ObjectPools& pools = engine::ObjectPools::of(receiver.world());
    pools.spawn(effect.name, at, facing);
    if (wreck.empty()) {
        // The explosion has already been spawned here; only the wreck is left out.
        if (!wreckRequired) return;
        engine::log::error(receiver.typeName(),
                           "'" + receiver.name() + "' has an explosion but no wreck to leave");
        return;
    }
    pools.spawn(wreck.name, at, facing);
}

}  // namespace damage_detail

}  // namespace game
