#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
}  // namespace engine

// What the walking forms' attack components share: switching their effect objects and hit
// volumes, their sounds, their button locks and the damage they deal.
namespace game::melee {

inline constexpr int kAttackLayer = 1;
inline constexpr float kPunchEnemyDamage = 250;
inline constexpr int kPunchCarDamage = 100;
// The sparks and hit sound shown where a hit lands: the shots' impact template, made with
// the level's first shot.
inline constexpr const char* kImpactSparks = "ImpactSparks";
inline constexpr float kStompDamage = 1000;
inline constexpr int kStompCarDamage = 1000;

// Forms leave out the parts they do not have (the dragon has no punch volume), so a missing
// object, source or clip is skipped rather than stopping the attack half-way.
void show(const engine::Ref<engine::GameObject>& object, bool visible);
void playOnce(const engine::Ref<engine::AudioSource>& source, const std::string& clip);
void play(const engine::Ref<engine::AudioSource>& source);
// Footstep `index` of `clips` (right 0, left 1) once on `source`.
void footstep(const engine::Ref<engine::AudioSource>& source, const std::vector<std::string>& clips,
              size_t index);

// Fires the attack trigger and puts the attack layer at `weight`.
void startAttack(const engine::Ref<engine::Animator>& anim, const char* trigger, float weight = 1);
void setAttackWeight(const engine::Ref<engine::Animator>& anim, float weight);

void setInteractable(const std::vector<engine::Ref<engine::Button>>& buttons, bool interactable);

// Damage for an enemy robot tagged "Enemy" (through its health component) or a traffic car
// tagged "TrafficCar" (through its DamageManager); anything else is left alone.
void strike(engine::GameObject& target, float enemyDamage, int carDamage);

// Every solid collider overlapping a sphere of `radius` around `centre` is struck once.
// Trigger volumes (such as an enemy's sight range) are not bodies and are not struck.
// Returns the number of colliders found.
int areaStomp(engine::World& world, engine::Vec3 centre, float radius);

}  // namespace game::melee
