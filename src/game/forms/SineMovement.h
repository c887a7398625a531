#pragma once

#include <string_view>

#include "platform/core/Registry.h"

namespace game {

// Which pose component a sine entry drives.
enum class Axis {
    NONE = 0,
    POSITION_X = 1,
    POSITION_Y = 2,
    POSITION_Z = 3,
    ROTATION_X = 4,
    ROTATION_Y = 5,
    ROTATION_Z = 6,
    SCALE_X = 7,
    SCALE_Y = 8,
    SCALE_Z = 9,
};

// One sine wave of a SmoothSineMovement: what it drives and how.
struct SineMovement {
    static constexpr std::string_view kRecordName = "SineMovement";
    static void describe(engine::RecordBuilder<SineMovement>& r);

    Axis axis = Axis::NONE;
    float amplitude = 0;
    float frequency = 0;
    bool absolute = false;
    bool infinite = false;
    float x = 0;    // phase, in seconds
    float min = 0;  // floor of the value
};

}  // namespace game
