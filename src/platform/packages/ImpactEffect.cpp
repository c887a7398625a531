/*
 * Both physics callbacks feed strike, which filters the contact and spawns the effect; struck_
 * keeps it to one until the component is enabled again.
 */
#include "platform/packages/ImpactEffect.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

void ImpactEffect::describe(TypeBuilder<ImpactEffect>& t) {
    MM_FIELDS(t, effect, ignoreTag);
}

// Without a collider in the collision, the other side is taken for a solid body.
void ImpactEffect::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject)
        strike(*collision.gameObject, collision.collider && collision.collider->isTrigger());
}

void ImpactEffect::onTriggerEnter(Collider& other) {
    strike(other.gameObject(), other.isTrigger());
}

void ImpactEffect::strike(const GameObject& other, bool otherIsTrigger) {
    // Volumes (sights, firing ranges) are passed through, not struck.
    if (struck_ || otherIsTrigger || effect.name.empty()) return;
    if (other.compareTag("FlyingBullet") || other.compareTag("Bullet")) return;
    if (!ignoreTag.empty() && other.compareTag(ignoreTag)) return;
    // Set only after the filters, so an ignored contact does not use up the effect.
    struck_ = true;
    world().instantiate(effect, transform().position(), Quat::identity());
}

}  // namespace engine
