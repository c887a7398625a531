/*
 * Answers device and network questions by reading the engine's network object and DeviceInfo at
 * the moment of each call, with nothing cached. The operating-system checks only fetch the current
 * description and pass it to static parsers, so the same parsing can be run on any given text.
 */
#include "game/ads/AdUtility.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/sdk/DeviceInfo.h"

namespace game {

AdUtility& AdUtility::instance() {
    static AdUtility utility;
    return utility;
}

bool AdUtility::IsInternetAvailable(engine::World& world) const {
    // A world with no network object counts as offline, the same as an unreachable network.
    const engine::AdNetworkSimulator* network = engine::AdNetworkSimulator::current(world);
    return network && network->reachable;
}

int AdUtility::apiLevelOf(std::string_view description) {
    auto fail = [&](const char* why) {
        engine::log::warn("AdUtility", "no API level in the operating system \"" +
                                           std::string(description) + "\": " + why);
        return kNoApiLevel;
    };
    const size_t hyphen = description.find('-');
    if (hyphen == std::string_view::npos) return fail("it has no \"-\"");
    // Three characters must follow the hyphen even for a two-digit level: "API-27 (x" yields "27
    // ", trimmed to 27, while a text ending in "API-27" fails here.
    if (description.size() < hyphen + 4)
        return fail("fewer than three characters follow the \"-\"");
    std::string_view digits = description.substr(hyphen + 1, 3);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) {
        digits.remove_suffix(1);
    }
    if (digits.empty()) return fail("no digits follow the \"-\"");
    int level = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return fail("not a decimal number");
        level = level * 10 + (c - '0');
    }
    return level;
}

bool AdUtility::isValidSdkDescription(std::string_view description) {
    // Only the first 16 characters, the length of the literal, are compared, so whatever follows
    // the version is ignored.
    return description.substr(0, 16) != "Android OS 8.1.0";
}

int AdUtility::GetapiLevel() const {
    return apiLevelOf(engine::DeviceInfo::current().operatingSystem);
}

bool AdUtility::IsValidSDK() const {
    return isValidSdkDescription(engine::DeviceInfo::current().operatingSystem);
}

float AdUtility::GetRamSizeSystem() const {
    return static_cast<float>(engine::DeviceInfo::current().systemMemoryMegabytes);
}

std::string AdUtility::GetDeviceName() const {
    return engine::DeviceInfo::current().deviceName;
}

std::string AdUtility::GetDeviceModel() const {
    return engine::DeviceInfo::current().deviceModel;
}

}  // namespace game
