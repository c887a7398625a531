#pragma once

#include "game/enemies/ReceiverHelpers.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"

namespace game {

// What the hit-point receivers of props and traffic cars share: hit points lowered by
// projectile hits and direct damage, and one wreck when they run out. `Self::wreck()` says
// what a wreck does.
template <class Self>
class HitPointReceiver : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    engine::TemplateRef Effect;
    engine::TemplateRef destroyedvehicle;
    int HP = 100;
    engine::Ref<engine::PoolMember> objPool;
    ObjectRef LatestHit;

    // Projectile hits.
    void ApplyDamage(engine::DamagePack pack) {
        if (wrecked_ || HP < 0) return;
        LatestHit = pack.Owner;
        takeDamage(pack.Damage);
    }
    // Melee, rams and lasers.
    void ApplyDamage(int damage) {
        if (wrecked_ || HP < 0) return;
        takeDamage(damage);
    }

  protected:
    static void describeHitPoints(engine::TypeBuilder<Self>& t) {
        t.field("Effect", &HitPointReceiver::Effect)
            .field("destroyedvehicle", &HitPointReceiver::destroyedvehicle)
            .field("HP", &HitPointReceiver::HP)
            .field("objPool", &HitPointReceiver::objPool)
            .field("LatestHit", &HitPointReceiver::LatestHit);
        t.op("ApplyDamage", &HitPointReceiver::receive);
    }

    // Wrecked and not shown again since: late hits of the same moment must not wreck twice.
    bool wrecked_ = false;

  private:
    void receive(const engine::Value& damage) { damage_detail::dispatch(*this, damage); }
    void takeDamage(int damage) {
        HP -= damage;
        if (HP <= 0) {
            wrecked_ = true;
            static_cast<Self*>(this)->wreck();
        }
    }
};

}  // namespace game
