/*
 * Reads axes and buttons in each physics step and passes them to the car controller on the same
 * object, replacing whatever commands it held.
 */
#include "platform/packages/CarUserControl.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/packages/CarController.h"

namespace engine {

void CarUserControl::describe(TypeBuilder<CarUserControl>& t) {
    MM_FIELDS(t, horizontalAxis, verticalAxis, gasButton, brakeButton);
    t.readOnly<float>("steering", [](const CarUserControl& c) {
         return c.steering();
     }).readOnly<float>("throttle", [](const CarUserControl& c) { return c.throttle(); });
}

float CarUserControl::steering() const {
    return mathf::clamp(world().input().getAxis(horizontalAxis), -1.0f, 1.0f);
}

float CarUserControl::throttle() const {
    const Input& input = world().input();
    float v = input.getAxis(verticalAxis);
    if (input.getButton(gasButton)) v += 1;
    if (input.getButton(brakeButton)) v -= 1;
    // Clamped after summing, so axis and gas together still give 1, while gas and brake together
    // cancel to 0.
    return mathf::clamp(v, -1.0f, 1.0f);
}

void CarUserControl::fixedUpdate() {
    // The brake stays 0 because the controller turns a negative throttle into braking.
    if (auto* car = getComponent<CarController>()) car->move(steering(), throttle(), 0);
}

void CarUserControl::onDisable() {
    // The controller keeps its last commands, so without this the car would drive on.
    if (auto* car = getComponent<CarController>()) car->move(0, 0, 0);
}

}  // namespace engine
