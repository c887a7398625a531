/*
 * Merges a touch hold and a code hold into one virtual button. Every press and release goes
 * through `set`, which passes on only changes of the combined state.
 */
#include "platform/packages/CarPedal.h"

#include "platform/core/Input.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/World.h"
#include "platform/ui/UiPainter.h"

namespace engine {

void CarPedal::describe(TypeBuilder<CarPedal>& t) {
    MM_FIELDS(t, buttonName);
    t.readOnly<bool>("held", [](const CarPedal& p) {
         return p.held();
     }).readOnly<bool>("heldByCode", [](const CarPedal& p) { return p.heldByCode(); });
    MM_OPS(t, pointerDown, pointerUp, holdDown, letGo);
}

void CarPedal::set(bool& hold, bool value) {
    // Only presses are refused while inactive; releases must pass so that `onDisable` can let go
    // of the button.
    if (value && !isActiveAndEnabled()) return;
    const bool before = held();
    hold = value;
    // With a finger down, a hold by code and its release change nothing here; the button goes up
    // once both holds are gone.
    if (held() != before) world().input().setButton(buttonName, held());
}

void CarPedal::pointerDown() {
    Input& input = world().input();
    // Kept until the method ends, so that `set` runs within its lifetime. The event is built only
    // when the input is being observed.
    auto outside =
        input.operate(input.observing() ? controlEvent(*this, "pointerDown") : InputEvent{});
    set(touched_, true);
}

void CarPedal::pointerUp() {
    Input& input = world().input();
    auto outside =
        input.operate(input.observing() ? controlEvent(*this, "pointerUp") : InputEvent{});
    set(touched_, false);
}

void CarPedal::holdDown() {
    set(holdByCode_, true);
}

void CarPedal::letGo() {
    set(holdByCode_, false);
}

void CarPedal::onDisable() {
    set(touched_, false);
    set(holdByCode_, false);
}

void CarPedal::onPointerUp(const UiPointer& pointer) {
    if (!pointer.stillHeld) pointerUp();
}

void CarPedal::draw(UiPainter& painter, const UiElement& element, Color /*tint*/) const {
    painter.touchButton(element, held(), "");
}

}  // namespace engine
