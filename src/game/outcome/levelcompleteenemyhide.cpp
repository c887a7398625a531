/*
 * Deactivates, without destroying, objects tagged Enemy or FlyingBullet that enter the trigger;
 * objects with other tags are left alone.
 */
#include "game/outcome/levelcompleteenemyhide.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void levelcompleteenemyhide::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.compareTag("Enemy") || object.compareTag("FlyingBullet")) object.setActive(false);
}

}  // namespace game
