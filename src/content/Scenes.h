#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kEmptyScene = "Empty";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kConsentScene = "Consent";

// Build order of the scenes the game loads by index.
enum BuildIndex : int { kSplash = 0, kConsent = 1, kMainMenu = 2, kGamePlay = 3 };

// Registers the game's scenes and templates, reading the data tables; throws
// content::DataError when a table cannot be used.
void registerScenes(engine::World& world);

}  // namespace content
