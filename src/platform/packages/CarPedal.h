#pragma once

#include <string>

#include "platform/ui/UiControl.h"

namespace engine {

// An on-screen pedal that holds a named virtual button while it is pressed by touch or
// held down by code (a boost holding the gas). The two holds are separate: lifting the
// finger does not end a hold by code, nor the other way round. Disabling or hiding the
// pedal lets go of both.
class CarPedal : public UiControl {
    MM_COMPONENT(CarPedal, UiControl)

  public:
    static void describe(TypeBuilder<CarPedal>& t);

    std::string buttonName = "Gas";

    // Touch. Ignored while the pedal cannot be operated (disabled or hidden).
    void pointerDown();
    void pointerUp();
    // Code. Ignored while the pedal cannot be operated.
    void holdDown();
    void letGo();

    bool held() const { return touched_ || holdByCode_; }
    bool heldByCode() const { return holdByCode_; }

    void onDisable() override;

    // Touched while any pointer holds it.
    void onPointerDown(const UiPointer& /*pointer*/) override { pointerDown(); }
    void onPointerUp(const UiPointer& pointer) override;
    void onPointerCancel() override { pointerUp(); }
    // Without a picture: a disc, brighter while held either way.
    void draw(UiPainter& painter, const UiElement& element, Color tint) const override;
    bool standsInForPlainPanel() const override { return true; }

  private:
    void set(bool& hold, bool value);

    bool touched_ = false;
    bool holdByCode_ = false;
};

}  // namespace engine
