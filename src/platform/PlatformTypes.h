#pragma once

namespace engine {

// Registers the engine's own component types with the reflection registry, so the console
// knows them by name before the first instance exists.
void registerPlatformTypes();

}  // namespace engine
