#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kAdsLabScene = "AdsLab";

// The ad manager as the game's early scene holds it: the object "AdManager", kept across
// scene loads, with the settings of data/ads.json.
void addAdManager(engine::Scene& scene);

// A try-out scene for the ad layer: rewarded-video buttons with either network first, the
// native-ad panel, a rewarded interstitial, the Vanta-only manager, and buttons for the
// main manager's banner and interstitials.
void buildAdsLab(engine::Scene& scene);

}  // namespace content
