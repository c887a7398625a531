/*
 * Holds plain rectangle data without checking it, names its fields for reflection, and compares
 * them exactly, with no tolerance for float rounding.
 */
#pragma once

#include <string_view>

#include "platform/core/Registry.h"

namespace engine {

// An axis-aligned rectangle: corner and size.
struct Rect {
    static constexpr std::string_view kRecordName = "Rect";

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static void describe(RecordBuilder<Rect>& r) { MM_FIELDS(r, x, y, width, height); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
