/*
 * Keeps a number inside a range, moves it with the pointer and draws it as a track, a fill and a
 * knob. Changes to the value, the bounds or the rounding all end in set, which runs constrain,
 * stores the result and raises onValueChanged if it differs. follow and draw use the same fraction
 * from minValue to maxValue and the same test for a vertical slider, so the knob is drawn where
 * the pointer put it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {

// The properties use the setters, so reflected writes are constrained and can notify. Order
// matters to them: a value of 5 set while the range is still 0 to 1 is cut to 1, and widening the
// range later does not bring it back.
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
    // std::clamp would let NaN through, and since NaN differs from itself, set would then report a
    // change on every call.
    if (std::isnan(value)) value = lo;
    // Rounded before clamping, so the result never leaves the range.
    if (wholeNumbers_) value = std::round(value);
    return std::clamp(value, lo, hi);
}

void Slider::set(float value, bool notify) {
    const float next = constrain(value);
    // Ends the chain when a listener sets the same value again.
    if (next == value_) return;
    // Stored before the signal runs, so a listener that reads value() sees the new one.
    value_ = next;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::follow(const UiPointer& pointer) {
    const Rect& r = pointer.rect;
    // An empty rectangle has no direction and would divide by zero.
    if (r.width <= 0 || r.height <= 0) return;
    const float t = r.height > r.width ? std::clamp((pointer.pixel.y - r.y) / r.height, 0.0f, 1.0f)
                                       : std::clamp((pointer.pixel.x - r.x) / r.width, 0.0f, 1.0f);
    // A quarter of the way along a range of 0 to 10 gives 2.5. For a range given as 10 to 0 it
    // gives 7.5, because the fraction runs from minValue, not from the lower end.
    setValue(minValue() + t * (maxValue() - minValue()));
}

void Slider::draw(UiPainter& painter, const UiElement& e, Color tint) const {
    const Rect& r = e.rect;
    const float range = maxValue() - minValue();
    // With a reversed range both differences are negative and the fraction still comes out from 0
    // to 1. An empty range shows the knob at the start.
    const float t = range != 0 ? std::clamp((value() - minValue()) / range, 0.0f, 1.0f) : 0.0f;
    const SpriteAtlas::Sprite& panelSprite = painter.atlas().sprite(SpriteAtlas::Kind::Panel);
    const Color trackColor = Color{0, 0, 0, 0.5f} * tint;
    const Color fillColor = Color{0.3f, 0.7f, 1.0f, 1.0f} * tint;
    if (r.height > r.width) {
        // Taller than wide: a vertical slider, its minimum at the bottom.
        const float trackW = std::max(r.width * 0.35f, 4.0f * e.scale);
        const Rect track{r.x + (r.width - trackW) * 0.5f, r.y, trackW, r.height};
        painter.panel(track, trackW * 0.5f, trackColor, panelSprite);
        painter.panel({track.x, track.y, track.width, track.height * t}, trackW * 0.5f, fillColor,
                      panelSprite);
        const float knob = r.width;
        // The knob is centred on the value, so at either end half of it reaches past the
        // rectangle.
        painter.quad({r.x, r.y + r.height * t - knob * 0.5f, knob, knob}, SpriteAtlas::Kind::Circle,
                     tint);
        return;
    }
    const float trackH = std::max(r.height * 0.35f, 4.0f * e.scale);
    const Rect track{r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH};
    painter.panel(track, trackH * 0.5f, trackColor, panelSprite);
    painter.panel({track.x, track.y, track.width * t, track.height}, trackH * 0.5f, fillColor,
                  panelSprite);
    const float knob = r.height;
    painter.quad({r.x + r.width * t - knob * 0.5f, r.y, knob, knob}, SpriteAtlas::Kind::Circle,
                 tint);
}

}  // namespace engine
