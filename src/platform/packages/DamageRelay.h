#pragma once

#include "platform/core/Component.h"
#include "platform/core/Value.h"
#include "platform/ui/Signal.h"

namespace engine {

// A damage receiver of the weapon package for an object whose health is kept by a
// component of its own: every hit it is sent ("ApplyDamage" with a DamagePack, or a plain
// amount) goes to the operations bound to `onDamage`, with the damage as a float.
class DamageRelay : public Component {
    MM_COMPONENT(DamageRelay, Component)

  public:
    static void describe(TypeBuilder<DamageRelay>& t);

    Signal<float> onDamage;

    void ApplyDamage(const Value& damage);
};

}  // namespace engine
