#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Template.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"

namespace game {

namespace damage_detail {

// The message "ApplyDamage" reaches the int and the pack overloads under one name.
template <class Receiver>
void dispatch(Receiver& receiver, const engine::Value& damage) {
    if (const int* amount = std::get_if<int>(&damage)) return receiver.ApplyDamage(*amount);
    if (auto pack = engine::ValueTraits<engine::DamagePack>::fromValue(damage)) {
        return receiver.ApplyDamage(*pack);
    }
    engine::log::error(receiver.typeName(), "ApplyDamage takes a DamagePack or an int, not " +
                                                engine::formatValue(damage));
}

// The pool member of the receiver's object: the one found at creation, or the one a pool
// attached to its copy after creation.
engine::PoolMember* poolMember(engine::Component& receiver, engine::Ref<engine::PoolMember>& found);

// Explosion, then wreck, at the receiver's pose; pooled when their templates are poolable.
// Nothing without an explosion; a missing wreck is logged when `wreckRequired`.
void createWreck(engine::Component& receiver, const engine::TemplateRef& effect,
                 const engine::TemplateRef& wreck, bool wreckRequired);

}  // namespace damage_detail

}  // namespace game
