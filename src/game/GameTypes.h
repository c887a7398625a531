#pragma once

namespace game {

// Registers every game component type with the reflection registry, so scripts and the
// console know them by name before the first instance exists.
void registerGameTypes();

}  // namespace game
