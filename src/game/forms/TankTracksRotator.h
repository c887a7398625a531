#pragma once

#include "platform/core/Component.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

// Scrolls the tank's track texture with the tank's speed, the same way whichever way it
// drives.
class TankTracksRotator : public engine::Component {
    MM_COMPONENT(TankTracksRotator, engine::Component)

  public:
    static void describe(engine::TypeBuilder<TankTracksRotator>& t);

    engine::Ref<engine::MeshRenderer> TankTracks;
    engine::Ref<engine::Rigidbody> TankMass;
    float OffsetMultiplier = 0.002f;
    float TempOffset = 0;

    void start() override;
    void update() override;
};

}  // namespace game
