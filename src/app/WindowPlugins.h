#pragma once

#include "app/WindowRun.h"

namespace app {

// The window's plug-ins as the game ships them: the SDL sound device, the key map and
// pointer input, the UI drawing and the developer overlays.
WindowHooks gameWindowHooks();

}  // namespace app
