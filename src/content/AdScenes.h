#pragma once

namespace engine {
class Scene;
}

namespace content {

// The ad layer's try-out scene, data/scenes/AdsLab.json.
inline constexpr const char* kAdsLabScene = "AdsLab";

// Gives every ad component of the scene the settings data/ads.json (and the player's
// ads.json) name for its class: the C++ part of each scene file that holds ad components.
// It runs after the file's values, so a file sets only what those files do not.
void applyAdSettings(engine::Scene& scene);

}  // namespace content
