#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// Spins one rotor's blades every physics step: a main rotor about its local up axis, a
// tail rotor about its local right axis.
class HeliPropeller : public engine::Component {
    MM_COMPONENT(HeliPropeller, engine::Component)

  public:
    enum class Type { MainRotor = 0, TailRotor = 1 };

    static void describe(engine::TypeBuilder<HeliPropeller>& t);

    Type RotorType = Type::MainRotor;
    engine::Ref<engine::GameObject> HeliBlades;
    float bladeRoationSpeed = 600;  // degrees per second at a value of 1
    float _hitForce = 0;
    bool _hit = false;
    float _heliEngineForceValue = 0.5f;
    engine::Ref<engine::GameObject> _heli;

    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
