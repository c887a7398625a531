#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

// The names of each enumeration's values, by number.
template <class E>
struct EnumNames;
template <>
struct EnumNames<InitializeAdSOn> {
    static constexpr std::array<std::string_view, 4> names{"None", "Awak", "FirstFrame", "Enabled"};
};
template <>
struct EnumNames<InitAdmobOn> : EnumNames<InitializeAdSOn> {};
template <>
struct EnumNames<InitVantaOn> : EnumNames<InitializeAdSOn> {};
template <>
struct EnumNames<AdsPriceType> {
    static constexpr std::array<std::string_view, 4> names{"None", "High", "Medium", "AllPrices"};
};
template <>
struct EnumNames<AdsType> {
    static constexpr std::array<std::string_view, 4> names{"None", "Banner", "InterStitial",
                                                           "Rewarded"};
};

template <>
struct EnumNames<engine::admob::AdPosition> {
    static constexpr std::array<std::string_view, 7> names{
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

// The value's name ("Awak"), or its number for a value outside the list.
template <class E>
std::string enumName(E value) {
    const auto i = static_cast<size_t>(value);
    if (i < EnumNames<E>::names.size()) return std::string(EnumNames<E>::names[i]);
    return std::to_string(static_cast<int>(value));
}

// A value from its name or its number; nothing for anything else.
template <class E>
std::optional<E> enumFromName(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}
template <class E>
std::optional<E> enumFromNumber(long long number) {
    if (number < 0 || number >= static_cast<long long>(EnumNames<E>::names.size())) {
        return std::nullopt;
    }
    return static_cast<E>(number);
}

// Booleans as the ad layer prints them in its diagnostics.
inline std::string boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace game
