#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

class Rigidbody;

// A tracked vehicle's drive on its rigid body: the throttle axis pushes it along its
// forward axis up to a top speed and it brakes when the throttle is let go; the steering
// axis turns it on the spot. Only the ground velocity is driven, never the fall.
class TankDrive : public Component {
    MM_COMPONENT(TankDrive, Component)

  public:
    static void describe(TypeBuilder<TankDrive>& t);

    std::string throttleAxis = "Vertical";
    std::string steeringAxis = "Horizontal";
    float acceleration = 8;  // metres per second squared at full throttle
    float maxSpeed = 10;     // metres per second
    float turnRate = 60;     // degrees per second at full lock
    bool controlsEnabled = true;

    void fixedUpdate() override;

  private:
    float heldYaw_ = 0;
    bool holdingHeading_ = false;
};

}  // namespace engine
