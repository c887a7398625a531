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

    static void describe(RecordBuilder<Rect>& r) {
        r.field("x", &Rect::x)
            .field("y", &Rect::y)
            .field("width", &Rect::width)
            .field("height", &Rect::height);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
