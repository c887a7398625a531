/*
 * Turns the blades by value times speed times delta time, so the defaults 0.5 and 600 give 300
 * degrees per second; with no HeliBlades set, the step does nothing.
 */
#include "game/forms/HeliPropeller.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void HeliPropeller::describe(engine::TypeBuilder<HeliPropeller>& t) {
    MM_FIELDS(t, RotorType, HeliBlades, bladeRoationSpeed, _hitForce, _hit, _heliEngineForceValue,
              _heli);
}

void HeliPropeller::awake() {
    // Takes the topmost ancestor, so the rotor may sit at any depth.
    _heli = &transform().root()->gameObject();
}

void HeliPropeller::fixedUpdate() {
    engine::GameObject* blades = HeliBlades.get();
    if (!blades) return;
    const float degrees = _heliEngineForceValue * bladeRoationSpeed * world().time().deltaTime();
    const engine::Vec3 axis =
        RotorType == Type::MainRotor ? engine::Vec3::up() : engine::Vec3::right();
    blades->transform().rotate(axis, degrees);
}

}  // namespace game
