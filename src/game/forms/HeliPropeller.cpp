#include "game/forms/HeliPropeller.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void HeliPropeller::describe(engine::TypeBuilder<HeliPropeller>& t) {
    t.field("RotorType", &HeliPropeller::RotorType)
        .field("HeliBlades", &HeliPropeller::HeliBlades)
        .field("bladeRoationSpeed", &HeliPropeller::bladeRoationSpeed)
        .field("_hitForce", &HeliPropeller::_hitForce)
        .field("_hit", &HeliPropeller::_hit)
        .field("_heliEngineForceValue", &HeliPropeller::_heliEngineForceValue)
        .field("_heli", &HeliPropeller::_heli);
}

void HeliPropeller::awake() {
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
