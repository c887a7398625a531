#include "game/GameTypes.h"

#include "platform/core/Registry.h"

namespace game {

void registerGameTypes() {}

}  // namespace game
