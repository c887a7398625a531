#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/sdk/Admob.h"

namespace game {

// When a manager initialises a network by itself: never, at creation, before its first
// frame, or when enabled.
enum class InitializeAdSOn { None = 0, Awak = 1, FirstFrame = 2, Enabled = 3 };
// The same choice for Admob and for the Vanta network, in AdmobVantaAds.
enum class InitAdmobOn { None = 0, Awak = 1, FirstFrame = 2, Enabled = 3 };
enum class InitVantaOn { None = 0, Awak = 1, FirstFrame = 2, Enabled = 3 };
// The price tier of an Admob unit: a label for diagnostics, never an order.
enum class AdsPriceType { None = 0, High = 1, Medium = 2, AllPrices = 3 };
enum class AdsType { None = 0, Banner = 1, InterStitial = 2, Rewarded = 3 };

MM_ENUM_NAMES(InitializeAdSOn, "None", "Awak", "FirstFrame", "Enabled")
MM_ENUM_NAMES(InitAdmobOn, "None", "Awak", "FirstFrame", "Enabled")
MM_ENUM_NAMES(InitVantaOn, "None", "Awak", "FirstFrame", "Enabled")
MM_ENUM_NAMES(AdsPriceType, "None", "High", "Medium", "AllPrices")
MM_ENUM_NAMES(AdsType, "None", "Banner", "InterStitial", "Rewarded")

// The value's name ("Awak"), or its number for a value outside the list.
template <engine::NamedEnum E>
std::string enumName(E value) {
    const auto names = enumNames(E{});
    const auto i = static_cast<size_t>(value);
    if (i < names.size()) return std::string(names[i]);
    return std::to_string(static_cast<int>(value));
}

// A value from its name or its number; nothing for anything else.
template <engine::NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    const auto names = enumNames(E{});
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}
template <engine::NamedEnum E>
std::optional<E> enumFromNumber(long long number) {
    if (number < 0 || number >= static_cast<long long>(enumNames(E{}).size())) return std::nullopt;
    return static_cast<E>(number);
}

// Booleans as the ad layer prints them in its diagnostics.
inline std::string boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace game
