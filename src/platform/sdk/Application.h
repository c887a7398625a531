#pragma once

#include <string>
#include <string_view>

namespace engine {

class World;

// The game's application identifier, dotted as app stores name apps. The desktop entry,
// its metainfo and icons carry the same id (MM_APP_ID in cmake/Packaging.cmake).
inline constexpr std::string_view kApplicationId = "org.mechamorph.Mechamorph";

// The game's own page in the app store.
std::string storePageUrl();

// What the game asks of the application it runs in; pages are opened through Links.
class Application {
  public:
    // Ends the run once the current frame is done, with exit code 0.
    static void Quit(World& world);
};

}  // namespace engine
