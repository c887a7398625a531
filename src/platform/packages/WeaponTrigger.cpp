#include "platform/packages/WeaponTrigger.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

void WeaponTrigger::describe(TypeBuilder<WeaponTrigger>& t) {
    t.field("buttonName", &WeaponTrigger::buttonName).field("launcher", &WeaponTrigger::launcher);
}

void WeaponTrigger::update() {
    if (!world().input().getButton(buttonName)) return;
    if (WeaponLauncher* l = launcher.get(); l && l->isActiveAndEnabled()) l->shoot();
}

}  // namespace engine
