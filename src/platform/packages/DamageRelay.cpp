/*
 * Converts a damage message of several possible types into one float and raises `onDamage` with
 * it.
 */
#include "platform/packages/DamageRelay.h"

#include "platform/core/Log.h"
#include "platform/packages/DamagePack.h"

namespace engine {

void DamageRelay::describe(TypeBuilder<DamageRelay>& t) {
    MM_EVENTS(t, onDamage);
    MM_OPS(t, ApplyDamage);
}

void DamageRelay::ApplyDamage(const Value& damage) {
    if (const int* amount = std::get_if<int>(&damage)) {
        onDamage.invoke(static_cast<float>(*amount));
    } else if (const float* f = std::get_if<float>(&damage)) {
        onDamage.invoke(*f);
    } else if (auto pack = ValueTraits<DamagePack>::fromValue(damage)) {
        // Only the amount goes on; listeners do not get the pack's `Owner`.
        onDamage.invoke(static_cast<float>(pack->Damage));
    } else {
        // Other types are logged and raise no event.
        log::error("DamageRelay", "'" + name() +
                                      "': ApplyDamage takes a DamagePack or an amount, not " +
                                      formatValue(damage));
    }
}

}  // namespace engine
