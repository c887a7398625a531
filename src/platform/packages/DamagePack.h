#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace engine {

// What a projectile hands to the object it hits: how much damage, and who fired it.
struct DamagePack {
    static constexpr std::string_view kRecordName = "DamagePack";
    static void describe(RecordBuilder<DamagePack>& r) { MM_FIELDS(r, Damage, Owner); }

    int Damage = 0;
    Ref<GameObject> Owner;
};

}  // namespace engine
