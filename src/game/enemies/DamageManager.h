#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"
#include "platform/scene/Template.h"

namespace game {

// Hit points of a traffic car or another destructible prop. When they run out the object
// is wrecked: explosion and wreck appear in its place, then it is hidden with the vehicle
// reward, or, when it belongs to a pool, goes back to its pool without one.
class DamageManager : public engine::Component {
    MM_COMPONENT(DamageManager, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<DamageManager>& t);

    static constexpr int kVehicleReward = 50;

    engine::TemplateRef Effect;
    engine::TemplateRef destroyedvehicle;
    int HP = 100;
    engine::Ref<engine::PoolMember> objPool;
    ObjectRef LatestHit;

    void awake() override;
    void onEnable() override;

    // Projectile hits.
    void ApplyDamage(engine::DamagePack pack);
    // Melee, rams and lasers.
    void ApplyDamage(int damage);

  private:
    void receive(const engine::Value& damage);
    void takeDamage(int damage);
    void wreck();

    int fullHP_ = 100;
    // Wrecked and not shown again since: late hits of the same moment must not wreck twice.
    bool wrecked_ = false;
};

namespace damage_detail {

// The message "ApplyDamage" reaches the int and the pack overloads under one name.
template <class Receiver>
void dispatch(Receiver& receiver, const engine::Value& damage) {
    if (const int* amount = std::get_if<int>(&damage)) return receiver.ApplyDamage(*amount);
    if (auto pack = engine::ValueTraits<engine::DamagePack>::fromValue(damage)) {
        return receiver.ApplyDamage(*pack);
    }
    engine::log::error(receiver.typeName(), "ApplyDamage takes a DamagePack or an int, not " +
                                                engine::formatValue(damage));
}

// The pool member of the receiver's object: the one found at creation, or the one a pool
// attached to its copy after creation.
engine::PoolMember* poolMember(engine::Component& receiver, engine::Ref<engine::PoolMember>& found);

// Explosion, then wreck, at the receiver's pose; pooled when their templates are poolable.
// Nothing without an explosion; a missing wreck is logged when `wreckRequired`.
void createWreck(engine::Component& receiver, const engine::TemplateRef& effect,
                 const engine::TemplateRef& wreck, bool wreckRequired);

}  // namespace damage_detail

}  // namespace game
