#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` is end to end, caps included, and never less
// than the diameter.
class CapsuleCollider final : public Collider {
    MM_COMPONENT(CapsuleCollider, Collider)

  public:
    static void describe(TypeBuilder<CapsuleCollider>& t);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // 0: X, 1: Y, 2: Z; other values are refused.
    int direction() const { return direction_; }
    void setDirection(int direction);

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
