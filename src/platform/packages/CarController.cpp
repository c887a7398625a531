/*
 * Turns held steering, throttle and brake commands into forces on the wheels of a ray-cast
 * vehicle. `move` only stores the commands; `fixedUpdate` reads them in each physics step, so they
 * keep acting until replaced. The vehicle is built in `awake` and stays null without a rigidbody,
 * which is why the other methods test for it first. `update` only shows the result, through the
 * wheel models and the engine sound.
 */
#include "platform/packages/CarController.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Wheels 0 and 1 are the front pair, 2 and 3 the rear pair. `steered`, `driven` and the corner
// list in `awake` all depend on this order.
constexpr int kWheels = 4;
// Below this forward speed a backward throttle reverses instead of braking.
constexpr float kReverseBelow = 0.5f;

bool steered(int wheel) {
    return wheel < 2;
}

bool driven(CarController::DriveType type, int wheel) {
    switch (type) {
        case CarController::DriveType::FrontWheelDrive:
            return wheel < 2;
        case CarController::DriveType::RearWheelDrive:
            return wheel >= 2;
        case CarController::DriveType::FourWheelDrive:
            return true;
    }
    return true;
}

}  // namespace

void CarController::describe(TypeBuilder<CarController>& t) {
    MM_FIELDS(t, driveType, maxMotorTorque, maxBrakeTorque, coastBrakeTorque, maxSteerAngle,
              topSpeed, reverseSpeed, wheelBase, trackWidth, wheelRadius, suspensionHeight,
              suspensionRestLength, suspensionStiffness, suspensionDamping, suspensionRebound,
              wheelGrip, wheelModels, engineSound, idlePitch, topSpeedPitch);
    t.readOnly<float>("currentSpeed", [](const CarController& c) { return c.currentSpeed(); })
        .readOnly<float>("speedFraction", [](const CarController& c) { return c.speedFraction(); })
        .readOnly<float>("steerAngle", [](const CarController& c) { return c.steerAngle(); })
        .readOnly<int>("groundedWheels", [](const CarController& c) { return c.groundedWheels(); })
        .readOnly<float>("throttle", [](const CarController& c) { return c.throttle(); })
        .readOnly<float>("brake", [](const CarController& c) { return c.brake(); });
    MM_OPS(t, move);
}

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::awake() {
    auto* body = getComponent<Rigidbody>();
    if (!body) {
        log::error("CarController",
                   "'" + gameObject().name() + "' has no Rigidbody; it cannot drive");
        return;
    }
    // The vehicle holds on to this body's simulation, so the rigidbody has to be on the object
    // before `awake` runs.
    vehicle_ = std::make_unique<RaycastVehicle>(world(), *body);
    const float x = trackWidth * 0.5f;
    const float z = wheelBase * 0.5f;
    // Front is +z and left is -x. With the default layout the front left wheel connects at (-0.8,
    // 0.6, 1.3).
    const Vec3 corners[kWheels] = {{-x, suspensionHeight, z},
                                   {x, suspensionHeight, z},
                                   {-x, suspensionHeight, -z},
                                   {x, suspensionHeight, -z}};
    for (int i = 0; i < kWheels; ++i) {
        WheelSettings wheel;
        wheel.connection = corners[i];
        wheel.radius = wheelRadius;
        wheel.suspensionRestLength = suspensionRestLength;
        wheel.steered = steered(i);
        vehicle_->addWheel(wheel);
    }
    applyTuning();
}

// Needs a vehicle; both callers make sure of one. It starts from a copy of the current tuning so
// that settings it does not name keep their values.
void CarController::applyTuning() {
    VehicleTuning tuning = vehicle_->tuning();
    tuning.suspensionStiffness = suspensionStiffness;
    tuning.dampingCompression = suspensionDamping;
    tuning.dampingRelaxation = suspensionRebound;
    tuning.frictionSlip = wheelGrip;
    const VehicleTuning& now = vehicle_->tuning();
    // Called in every step, so the tuning is handed over only when one of the four values has
    // changed.
    if (tuning.suspensionStiffness != now.suspensionStiffness ||
        tuning.dampingCompression != now.dampingCompression ||
        tuning.dampingRelaxation != now.dampingRelaxation ||
        tuning.frictionSlip != now.frictionSlip) {
        vehicle_->setTuning(tuning);
    }
}

void CarController::move(float steering, float throttle, float brake) {
    steering_ = mathf::clamp(steering, -1.0f, 1.0f);
    throttle_ = mathf::clamp(throttle, -1.0f, 1.0f);
    brake_ = mathf::clamp01(brake);
}

float CarController::currentSpeed() const {
    return vehicle_ ? vehicle_->forwardSpeed() : 0.0f;
}

float CarController::speedFraction() const {
    // A top speed of zero or less gives 0 instead of a division by zero. Reversing counts too: -15
    // of 30 gives 0.5.
    return topSpeed > 0 ? mathf::clamp01(std::abs(currentSpeed()) / topSpeed) : 0.0f;
}

float CarController::steerAngle() const {
    return steering_ * maxSteerAngle;
}

int CarController::groundedWheels() const {
    return vehicle_ ? vehicle_->groundedWheels() : 0;
}

void CarController::fixedUpdate() {
    if (!vehicle_) return;
    applyTuning();
    // Torque over radius gives force, and the lower bound keeps a zero radius from dividing by
    // zero. 2400 newton metres on a 0.4 metre wheel make 6000 newtons.
    const float radius = std::max(wheelRadius, 0.01f);
    const float speed = currentSpeed();
    float engine = 0;
    float braking = brake_ * maxBrakeTorque / radius;
    // At or above top speed the throttle gives no force, and the car then falls through to the
    // coast brake below.
    if (throttle_ > 0 && speed < topSpeed) {
        engine = throttle_ * maxMotorTorque / radius;
    } else if (throttle_ < 0) {
        if (speed > kReverseBelow) {
            // The stronger of the two brakes wins; they do not add up. Throttle -0.5 at 10 metres
            // per second asks for 0.5 * 6000 / 0.4 = 7500 newtons.
            braking = std::max(braking, -throttle_ * maxBrakeTorque / radius);
        } else if (-speed < reverseSpeed) {
            // The throttle is negative here, so the force points backwards. Past `reverseSpeed`
            // this branch is skipped and the car coasts.
            engine = throttle_ * maxMotorTorque / radius;
        }
    }
    // Must come after both cases above, since it applies only when neither has set a force.
    if (engine == 0 && braking == 0) braking = coastBrakeTorque / radius;

    int drivenCount = 0;
    // Counted first so that the drive force is shared out: 6000 newtons on two driven wheels give
    // 3000 each, on four 1500 each. Every drive type has at least two driven wheels, so the count
    // is not zero.
    for (int i = 0; i < kWheels; ++i) drivenCount += driven(driveType, i) ? 1 : 0;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        vehicle_->setEngineForce(i, driven(driveType, i) ? engine / drivenCount : 0.0f);
        // Braking is split over all four wheels whatever the drive type.
        vehicle_->setBrakeForce(i, braking / kWheels);
        vehicle_->setSteering(i, steered(i) ? steerAngle() : 0.0f);
    }
}

void CarController::update() {
    if (!vehicle_) return;
    if (AudioSource* sound = engineSound.get()) {
        // Follows the speed, not the throttle: with the default pitches half of top speed gives
        // 1.4.
        sound->setPitch(mathf::lerp(idlePitch, topSpeedPitch, speedFraction()));
    }
    // The list may be shorter or longer than the wheels; surplus models are left alone, and an
    // empty entry leaves its wheel without a model.
    const size_t n = std::min(wheelModels.size(), static_cast<size_t>(vehicle_->wheelCount()));
    for (size_t i = 0; i < n; ++i) {
        GameObject* model = wheelModels[i].get();
        if (!model) continue;
        model->transform().setPosition(vehicle_->wheelPosition(static_cast<int>(i)));
        model->transform().setRotation(vehicle_->wheelRotation(static_cast<int>(i)));
    }
}

void CarController::onEnable() {
    // Shown again somewhere else (a form switch places it): the speed it had is not its own.
    if (auto* body = getComponent<Rigidbody>()) {
        body->setVelocity(Vec3::zero());
        body->setAngularVelocity(Vec3::zero());
    }
}

void CarController::onDisable() {
    // A car shown again must not drive off on commands given before it was hidden.
    move(0, 0, 0);
    // Clearing the commands does not reach the wheels until the next `fixedUpdate`, so the forces
    // set in the last step are taken off here.
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        vehicle_->setEngineForce(i, 0);
        vehicle_->setBrakeForce(i, 0);
        vehicle_->setSteering(i, 0);
    }
}

void CarController::onDestroy() {
    vehicle_.reset();
}

}  // namespace engine
