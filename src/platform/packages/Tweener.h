#pragma once

#include <memory>
#include <vector>

#include "platform/packages/Tween.h"

namespace engine {

class World;

// The world's running tweens, advanced in the per-frame hooks. A tween of a destroyed
// object ends quietly, without its completion calls.
class Tweener {
  public:
    static Tweener& of(World& world);
    explicit Tweener(World& world);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Towards `target` over `duration` seconds (or at that speed, with speedBased()).
    Tween& scaleTo(GameObject& object, Vec3 target, float duration);
    Tween& rotateTo(GameObject& object, Vec3 eulerDegrees, float duration);
    Tween& localMoveTo(GameObject& object, Vec3 target, float duration);

    // Ends every tween of `object` without its completion calls.
    void kill(const GameObject& object);
    bool isTweening(const GameObject& object) const;
    size_t count() const;

  private:
    Tween& add(GameObject& object, Tween::Property property, Vec3 target, float duration);
    void update();

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::shared_ptr<Tweener*> self_;
};

}  // namespace engine
