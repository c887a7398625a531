#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace engine {

// A value picked along a range. The value always lies in the range (whole when
// `wholeNumbers` is set); onValueChanged reports every actual change.
class Slider : public Selectable {
    MM_COMPONENT(Slider, Selectable)

  public:
    static void describe(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    // Kept in range; NaN reads as the low end. Raises onValueChanged if the value changed.
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding brings the value back into it (and reports that). A
    // NaN bound is ignored.
    void setMinValue(float minValue);
    void setMaxValue(float maxValue);
    void setWholeNumbers(bool wholeNumbers);

    Signal<float> onValueChanged;

    // A held pointer sets the value from where it is along the slider (up the slider
    // when it is taller than wide, as it is drawn then).
    void onPointerDown(const UiPointer& pointer) override { follow(pointer); }
    void onPointerDrag(const UiPointer& pointer) override { follow(pointer); }
    void draw(UiPainter& painter, const UiElement& element, Color tint) const override;

  private:
    void follow(const UiPointer& pointer);
    float constrain(float value) const;
    void set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
