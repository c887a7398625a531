#include "platform/packages/EffectProjectile.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/packages/ObjectPool.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {

EffectProjectile::PlayerHitHook& playerHitHook() {
    static EffectProjectile::PlayerHitHook hook;
    return hook;
}

}  // namespace

void EffectProjectile::describe(TypeBuilder<EffectProjectile>& t) {
    MM_FIELDS(t, speed, lifetime, playerDamage, hitSound, hitEffect);
    MM_OPS(t, remove);
}

void EffectProjectile::setPlayerHitHook(PlayerHitHook hook) {
    playerHitHook() = std::move(hook);
}

void EffectProjectile::onEnable() {
    // A pooled copy starts a new flight each time it is shown.
    removed_ = false;
    age_ = 0;
}

void EffectProjectile::update() {
    if (removed_) return;
    age_ += world().time().deltaTime();
    // Frame times add up in floats; the last frame of the lifetime must not slip.
    if (age_ >= lifetime - 1e-4f) return remove();
    transform().setPosition(transform().position() +
                            transform().forward() * (speed * world().time().deltaTime()));
}

void EffectProjectile::onTriggerEnter(Collider& other) {
    // Volumes (detection spheres, firing ranges) are not things a projectile hits.
    if (other.isTrigger()) return;
    const GameObject& entered = other.gameObject();
    // Every entry counts, even several in the step that ends the flight.
    if (entered.compareTag("Player") && playerHitHook()) playerHitHook()(playerDamage);
    if (removed_ || entered.compareTag("Bullet")) return;
    if (!hitSound.empty()) playHitSound();
    if (!hitEffect.empty()) {
        ObjectPools::of(world()).spawn(hitEffect.name, transform().position(),
                                       transform().rotation());
    }
    remove();
}

void EffectProjectile::playHitSound() {
    // From an object of its own: the projectile's sources stop when it is removed.
    GameObject& player = world().createObject(name() + " hit sound");
    player.transform().setPosition(transform().position());
    auto& source = player.addComponent<AudioSource>();
    source.playOnAwake = false;
    if (const auto* own = getComponent<AudioSource>()) source.setVolume(own->volume());
    source.playOneShot(hitSound);
    const auto clip = AudioSystem::of(world()).clips().find(hitSound);
    world().destroy(player, clip ? static_cast<float>(clip->length()) : 0.0f);
}

void EffectProjectile::remove() {
    if (removed_) return;
    removed_ = true;
    if (gameObject().getComponent<PoolMember>()) {
        ObjectPools::of(world()).release(gameObject());
    } else {
        world().destroy(gameObject());
    }
}

}  // namespace engine
