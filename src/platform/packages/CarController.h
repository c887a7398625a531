#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class RaycastVehicle;

// Drives a car: a dynamic rigidbody on four ray-cast wheels (front left, front right, rear
// left, rear right). Its input component, or code, calls `move`; the commands hold until
// the next call and act in every physics step. The wheel layout is read when the car is
// created; the suspension and grip values are read in every step. A car that is shown
// starts at rest.
class CarController : public Component {
    MM_COMPONENT(CarController, Component)

  public:
    enum class DriveType { FrontWheelDrive, RearWheelDrive, FourWheelDrive };

    static void describe(TypeBuilder<CarController>& t);
    CarController();
    ~CarController() override;

    DriveType driveType = DriveType::RearWheelDrive;
    float maxMotorTorque = 2400.0f;  // newton metres, shared by the driven wheels
    float maxBrakeTorque = 6000.0f;  // newton metres, shared by all wheels
    // Slows a car that is neither driven nor braked.
    float coastBrakeTorque = 300.0f;
    float maxSteerAngle = 30.0f;  // degrees at full lock
    float topSpeed = 30.0f;       // metres per second; the engine stops pulling above it
    float reverseSpeed = 8.0f;    // metres per second backwards

    // Wheel layout about the car's origin.
    float wheelBase = 2.6f;   // metres between the axles
    float trackWidth = 1.6f;  // metres between the left and right wheels
    float wheelRadius = 0.4f;
    float suspensionHeight = 0.6f;  // where the springs meet the body, above the origin
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30.0f;
    float suspensionDamping = 4.4f;
    float suspensionRebound = 2.3f;
    float wheelGrip = 3.0f;
    // Optional models posed on the wheels every frame, in wheel order.
    std::vector<Ref<GameObject>> wheelModels;
    // Optional engine sound, its pitch rising from idle to top speed.
    Ref<AudioSource> engineSound;
    float idlePitch = 0.8f;
    float topSpeedPitch = 2.0f;

    // `steering` -1 (left) .. 1 (right); `throttle` -1 .. 1, where a negative throttle
    // brakes while the car rolls forwards and reverses once it has (almost) stopped;
    // `brake` 0 .. 1. Out-of-range values are clamped.
    void move(float steering, float throttle, float brake);

    // Metres per second along the car's heading (negative when reversing).
    float currentSpeed() const;
    // |currentSpeed| over topSpeed, 0..1.
    float speedFraction() const;
    float steerAngle() const;
    int groundedWheels() const;
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    // Null until the car has been created, or without a rigidbody.
    RaycastVehicle* vehicle() const { return vehicle_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;

  private:
    void applyTuning();

    std::unique_ptr<RaycastVehicle> vehicle_;
    float steering_ = 0;
    float throttle_ = 0;
    float brake_ = 0;
};

}  // namespace engine
