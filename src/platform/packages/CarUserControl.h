#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

// Turns the player's input into moves of the car on the same object: the horizontal axis
// steers, the vertical axis drives and brakes, and the gas and brake pedals (virtual
// buttons held by on-screen pedals) count as full forward and full backward.
class CarUserControl : public Component {
    MM_COMPONENT(CarUserControl, Component)

  public:
    static void describe(TypeBuilder<CarUserControl>& t);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string gasButton = "Gas";
    std::string brakeButton = "Brake";

    // The steering and throttle the current input asks for.
    float steering() const;
    float throttle() const;

    void fixedUpdate() override;
    void onDisable() override;
};

}  // namespace engine
