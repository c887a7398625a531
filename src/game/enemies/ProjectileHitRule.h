#pragma once

namespace engine {
class GameObject;
struct DamagePack;
}  // namespace engine

namespace game {

// How a weapon projectile's hit hurts the game's objects: the message "ApplyDamage" to
// every receiver on the hit object, then the health of an enemy robot and the counter of
// an enemy car ("Enemy"), or the hit points of a traffic car ("TrafficCar"), directly.
// An enemy robot that also carries DamageManager_Robot loses the damage twice.
void projectileHitRule(engine::GameObject& hit, const engine::DamagePack& pack);

}  // namespace game
