#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.property<float>(
         "minValue", [](const Slider& s) { return s.minValue(); },
         [](Slider& s, float v) { s.setMinValue(v); })
        .property<float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); },
            [](Slider& s, float v) { s.setMaxValue(v); })
        .property<bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, bool v) { s.setWholeNumbers(v); })
        .property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.setValue(v); });
    MM_EVENTS(t, onValueChanged);
}

void Slider::setMinValue(float minValue) {
    if (std::isnan(minValue)) return;
    minValue_ = minValue;
    set(value_, true);
}

void Slider::setMaxValue(float maxValue) {
    if (std::isnan(maxValue)) return;
    maxValue_ = maxValue;
    set(value_, true);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    set(value_, true);
}

float Slider::constrain(float value) const {
    // A range given high-to-low still means the span between its ends.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    if (std::isnan(value)) value = lo;
    // Rounded before clamping, so the result never leaves the range.
    if (wholeNumbers_) value = std::round(value);
    return std::clamp(value, lo, hi);
}

void Slider::set(float value, bool notify) {
    const float next = constrain(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.invoke(value_);
}

}  // namespace engine
