#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned with its object.
class BoxCollider final : public Collider {
    MM_COMPONENT(BoxCollider, Collider)

  public:
    static void describe(TypeBuilder<BoxCollider>& t);

    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    ColliderShape shape() const override;

  private:
    Vec3 size_ = Vec3::one();
};

}  // namespace engine
