#include "platform/packages/WeaponLauncher.h"

namespace engine {

void WeaponLauncher::describe(TypeBuilder<WeaponLauncher>& t) {
    t.field("homing", &WeaponLauncher::homing);
}

}  // namespace engine
