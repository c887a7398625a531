/*
 * Shifts the track texture each frame in proportion to the length of the body's velocity, which is
 * never negative, so reversing scrolls the same way.
 */
#include "game/forms/TankTracksRotator.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void TankTracksRotator::describe(engine::TypeBuilder<TankTracksRotator>& t) {
    MM_FIELDS(t, TankTracks, TankMass, OffsetMultiplier, TempOffset);
}

void TankTracksRotator::start() {
    TankMass = getComponent<engine::Rigidbody>();
}

void TankTracksRotator::update() {
    engine::MeshRenderer* tracks = TankTracks.get();
    engine::Rigidbody* tank = TankMass.get();
    if (!tracks || !tank) return;
    TempOffset = tracks->textureOffset.x;
    // At speed 10 and the default multiplier 0.002, the offset drops by 0.02 per frame.
    tracks->textureOffset.x = TempOffset - OffsetMultiplier * tank->velocity().magnitude();
}

}  // namespace game
