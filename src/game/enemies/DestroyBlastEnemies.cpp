/*
 * Gives nearby bodies a single push when the blast starts, then lets the blast object linger for
 * kLifetime before it is destroyed; the Destroy op removes it at once.
 */
#include "game/enemies/DestroyBlastEnemies.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {
constexpr float kUpwardsModifier = 3;
constexpr float kLifetime = 3;
}  // namespace

void DestroyBlastEnemies::describe(engine::TypeBuilder<DestroyBlastEnemies>& t) {
    MM_FIELDS(t, radius, power);
    MM_OPS(t, Destroy);
}

void DestroyBlastEnemies::start() {
    const engine::Vec3 at = transform().position();
    for (engine::Collider* hit : engine::PhysicsWorld::of(world()).overlapSphere(at, radius)) {
        // Colliders with no rigidbody attached, such as fixed scenery, are found by the sphere but
        // not pushed.
        if (engine::Rigidbody* body = hit->attachedRigidbody()) {
            body->addExplosionForce(power, at, radius, kUpwardsModifier);
        }
    }
    world().destroy(gameObject(), kLifetime);
}

void DestroyBlastEnemies::Destroy() {
    world().destroy(gameObject());
}

}  // namespace game
