#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class World;
namespace physics_detail {
struct VehicleStep;
}

// How a vehicle's wheels hold the ground. Stiffness and damping are per unit of chassis
// mass, so a heavier chassis sits on its springs as a lighter one does.
struct VehicleTuning {
    float suspensionStiffness = 30.0f;  // spring force per metre of compression, per kg
    float dampingCompression = 4.4f;
    float dampingRelaxation = 2.3f;
    float maxSuspensionTravel = 0.3f;  // metres either side of the rest length
    // Grip as a fraction of the load on the wheel (a friction coefficient).
    float frictionSlip = 3.0f;
    // Scales how hard side forces roll the chassis; 0 keeps it flat in turns.
    float rollInfluence = 0.1f;
};

struct WheelSettings {
    // Where the suspension meets the chassis, in the chassis's local space; the wheel
    // hangs straight down from it.
    Vec3 connection;
    float radius = 0.4f;
    float suspensionRestLength = 0.3f;
    bool steered = false;
};

// A car on a dynamic rigidbody: each wheel is a ray cast down from the chassis, whose
// spring holds the chassis up and whose contact drives, brakes and steers it. The vehicle
// steps inside the physics world's step, after forces and gravity and before the
// simulation. It follows its chassis out of and back into the simulation.
//
// Axes are the chassis's: x right, y up, z forward. A positive steering angle turns to the
// right.
class RaycastVehicle {
  public:
    RaycastVehicle(World& world, Rigidbody& chassis, VehicleTuning tuning = {});
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    // Returns the new wheel's index.
    int addWheel(const WheelSettings& wheel);
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    const WheelSettings& wheel(int index) const { return wheels_.at(index).settings; }
    const VehicleTuning& tuning() const { return tuning_; }
    void setTuning(const VehicleTuning& tuning);

    // Held until changed. Newtons along the wheel's heading at its contact; negative
    // drives backwards.
    void setEngineForce(int wheel, float newtons);
    // Newtons against the wheel's rolling, never enough to push it backwards.
    void setBrakeForce(int wheel, float newtons);
    // Degrees about the chassis's up axis.
    void setSteering(int wheel, float degrees);
    float engineForce(int wheel) const { return wheels_.at(wheel).engineForce; }
    float brakeForce(int wheel) const { return wheels_.at(wheel).brakeForce; }
    float steering(int wheel) const { return wheels_.at(wheel).steering; }

    // As of the last step.
    bool isGrounded(int wheel) const { return wheels_.at(wheel).grounded; }
    int groundedWheels() const;
    float suspensionLength(int wheel) const { return wheels_.at(wheel).suspensionLength; }
    // 1 while the tyre grips, less while it slides.
    float grip(int wheel) const { return wheels_.at(wheel).grip; }
    // The wheel's centre and orientation (steering and rolling) in world space, for the
    // chassis where it stands now.
    Vec3 wheelPosition(int wheel) const;
    Quat wheelRotation(int wheel) const;

    // Metres per second along the chassis's forward axis (negative when reversing).
    float forwardSpeed() const;
    // Whether the chassis is in the simulation, so the wheels act.
    bool active() const;

  private:
    friend class PhysicsWorld;
    struct Impl;
    struct Wheel {
        WheelSettings settings;
        float engineForce = 0;
        float brakeForce = 0;
        float steering = 0;
        bool grounded = false;
        float suspensionLength = 0;
        float grip = 1;
        float rotation = 0;  // radians rolled
    };

    // Called by the physics world in each step, and when it goes away.
    void simulate(physics_detail::VehicleStep& step);
    void release();
    // The simulation's vehicle for the chassis's current body, rebuilt when that changed;
    // null while the chassis is out of the simulation.
    Impl* sync(physics_detail::VehicleStep& step);

    PhysicsWorld* physics_ = nullptr;
    Ref<Rigidbody> chassis_;
    VehicleTuning tuning_;
    std::vector<Wheel> wheels_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
