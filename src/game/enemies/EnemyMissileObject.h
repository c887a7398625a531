#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

// An enemy missile that flies straight from one launch impulse and hurts the player once:
// the first "Player" contact (entering deals 1.5, staying or leaving deals nothing) shows
// the hit effect over the player and ends the missile a moment later. Unspent missiles
// vanish after `Lifetime`.
class EnemyMissileObject : public engine::Component {
    MM_COMPONENT(EnemyMissileObject, engine::Component)

  public:
    static void describe(engine::TypeBuilder<EnemyMissileObject>& t);

    static constexpr float kPlayerDamage = 1.5f;
    static constexpr float kEnterEffectRise = 1;
    static constexpr float kContactEffectRise = 3;
    static constexpr float kEndDelay = 0.1f;

    float Lifetime = 3;
    float Speed = 33;
    engine::TemplateRef HitParticles;
    bool once = false;
    float PlayerDamageCounter = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    // Whether this is the first player contact; it sets `once`.
    bool claimPlayer(const engine::Collider& other);
    // The hit effect `rise` above the player, and the end of the missile.
    void land(const engine::Collider& other, float rise);
};

}  // namespace game
