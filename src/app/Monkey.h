#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace app {

// Random play for the long runs (--monkey): every frame it may hold or let go of any
// virtual button of the key map, move any axis, press any key, work a shown button or
// touch control (menus, dialogs, ad overlays: whatever the scenes show), hop to a random
// scene, write a random value to one of the game's stored keys, or pause and focus the
// application. Its choices come from `seed` alone, and everything it does is outside input
// a recording keeps.
class Monkey {
  public:
    static void attach(engine::World& world, uint32_t seed);
};

}  // namespace app
