#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere; its object's largest scale axis scales the radius.
class SphereCollider final : public Collider {
    MM_COMPONENT(SphereCollider, Collider)

  public:
    static void describe(TypeBuilder<SphereCollider>& t);

    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
