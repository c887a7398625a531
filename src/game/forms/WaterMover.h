#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace game {

// Scrolls the texture of its object's mesh renderer, so the water seems to flow.
class WaterMover : public engine::Component {
    MM_COMPONENT(WaterMover, engine::Component)

  public:
    static void describe(engine::TypeBuilder<WaterMover>& t);

    // The mesh renderer whose material is scrolled (its texture offset is the material's).
    engine::Ref<engine::MeshRenderer> Mat;
    float x = 0;
    float y = 0;

    void awake() override;
    void update() override;
};

}  // namespace game
