#pragma once

#include "platform/core/Object.h"
#include "platform/packages/WeaponController.h"

namespace engine {
class World;
}

namespace game {

// The shared trigger of the armed forms: the twin guns fire every frame their button is
// held, each through its weapon controller's first weapon (whose fire rate paces them).
inline constexpr const char* kFireMachineGuns = "FireMachineGuns";

// Selects the controller's first weapon and shoots it; nothing for an unset controller.
void fireFirstWeapon(const engine::Ref<engine::WeaponController>& controller);
bool machineGunsHeld(engine::World& world);

}  // namespace game
