/*
 * Keeps one world's tweens and advances them from a hook run each frame. The scale, rotate and
 * move calls go through add, which appends to the list. Killing only marks a tween as dead; the
 * erase after the loop in update frees it, so the list does not shrink while it is being walked.
 */
#include "platform/packages/Tweener.h"

#include "platform/core/World.h"

namespace engine {

// The service is created on first use, and later calls return the same one.
Tweener& Tweener::of(World& world) {
    if (auto* tweener = world.service<Tweener>()) return *tweener;
    return world.setService(std::make_unique<Tweener>(world));
}

Tweener::Tweener(World& world) : world_(world), self_(std::make_shared<Tweener*>(this)) {
    // The hook outlives this service when the world is torn down; it checks first.
    std::weak_ptr<Tweener*> self = self_;
    world.hooks().update.push_back([self] {
        if (auto tweener = self.lock(); tweener && *tweener) (*tweener)->update();
    });
}

Tweener::~Tweener() {
    *self_ = nullptr;
}

Tween& Tweener::scaleTo(GameObject& object, Vec3 target, float duration) {
    return add(object, Tween::Property::Scale, target, duration);
}

Tween& Tweener::rotateTo(GameObject& object, Vec3 eulerDegrees, float duration) {
    return add(object, Tween::Property::Rotation, eulerDegrees, duration);
}

Tween& Tweener::localMoveTo(GameObject& object, Vec3 target, float duration) {
    return add(object, Tween::Property::Position, target, duration);
}

Tween& Tweener::add(GameObject& object, Tween::Property property, Vec3 target, float duration) {
    tweens_.push_back(std::make_unique<Tween>(object, property, target, duration));
    // The tween lives on the heap, so this reference survives growth of the vector, but not the
    // erase that follows the tween's end.
    return *tweens_.back();
}

void Tweener::kill(const GameObject& object) {
    for (auto& tween : tweens_) {
        if (tween->target() == &object) tween->kill();
    }
}

bool Tweener::isTweening(const GameObject& object) const {
    for (const auto& tween : tweens_) {
        // Killed tweens stay listed until the next erase, so being in the list does not prove that
        // one is running.
        if (tween->alive() && tween->target() == &object && !object.destroyed()) return true;
    }
    return false;
}

size_t Tweener::count() const {
    size_t n = 0;
    for (const auto& tween : tweens_) n += tween->alive() ? 1 : 0;
    return n;
}

void Tweener::update() {
    const Time& time = world_.time();
    // By index: completion calls may start new tweens, which first move next frame.
    const size_t running = tweens_.size();
    for (size_t i = 0; i < running; ++i) {
        Tween& tween = *tweens_[i];
        tween.advance(tween.usesUnscaledTime() ? time.unscaledDeltaTime() : time.deltaTime());
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->alive(); });
}

}  // namespace engine
