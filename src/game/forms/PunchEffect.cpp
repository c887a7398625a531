#include "game/forms/PunchEffect.h"

#include "game/forms/MeleeHelpers.h"
#include "platform/physics/Collider.h"

namespace game {

void PunchEffect::onTriggerEnter(engine::Collider& other) {
    // An enemy's sight range is a trigger too; touching it is not landing a blow.
    if (other.isTrigger()) return;
    melee::strike(other.gameObject(), melee::kPunchEnemyDamage, melee::kPunchCarDamage);
}

}  // namespace game
