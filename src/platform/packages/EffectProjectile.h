#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {

// The effects pack's moving projectile: it flies along its forward axis at `speed` each
// frame for `lifetime` seconds. Every "Player" collider entering its trigger volume hurts
// the player through the player-hit hook; then, unless what entered is a bullet, it plays
// its hit sound, shows its hit effect where it is and removes itself (back to its pool
// when it is a pool member).
class EffectProjectile : public Component {
    MM_COMPONENT(EffectProjectile, Component)

  public:
    using PlayerHitHook = std::function<void(float damage)>;
    static void describe(TypeBuilder<EffectProjectile>& t);
    // Empty: hits on the player hurt nobody.
    static void setPlayerHitHook(PlayerHitHook hook);

    float speed = 20;
    float lifetime = 5;
    float playerDamage = 1.5f;
    std::string hitSound;
    TemplateRef hitEffect;

    bool removed() const { return removed_; }
    void remove();

    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void playHitSound();

    bool removed_ = false;
    float age_ = 0;
};

}  // namespace engine
