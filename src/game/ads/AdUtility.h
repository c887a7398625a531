#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

// Connectivity and device checks for the ad layer. One object for the whole process, made
// on first use; it has no state of its own.
class AdUtility {
  public:
    // Returned by GetapiLevel when the description holds no level.
    static constexpr int kNoApiLevel = -1;

    static AdUtility& instance();

    // Whether the engine reports the network as reachable.
    bool IsInternetAvailable(engine::World& world) const;
    // The number in the three characters after the operating system's first "-", or
    // kNoApiLevel (with a warning) when there is none.
    int GetapiLevel() const;
    // False only on the one system version the networks do not support.
    bool IsValidSDK() const;
    float GetRamSizeSystem() const;
    std::string GetDeviceName() const;
    std::string GetDeviceModel() const;

    // The same checks on a given operating-system description.
    static int apiLevelOf(std::string_view description);
    static bool isValidSdkDescription(std::string_view description);

  private:
    AdUtility() = default;
};

}  // namespace game
