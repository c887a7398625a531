/*
 * Runs a car's wheels on Bullet's raycast vehicle and keeps the results readable between steps.
 * Settings, controls and last results live in wheels_ and tuning_, while impl_ holds Bullet
 * objects that can be dropped and rebuilt from them. In each step simulate asks sync for a vehicle
 * that matches the chassis's current body, hands it the controls, lets it act on the chassis and
 * copies contact, spring length, grip and roll back.
 */
#include "platform/physics/RaycastVehicle.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using physics_detail::Body;

namespace {

// Casts a wheel's ray against everything solid except the vehicle's own body.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    // Keeps references, so both worlds and the chassis body must outlive it; sync makes a new one
    // when the body changes.
    WheelRaycaster(btDiscreteDynamicsWorld& dynamics, const PhysicsWorld& physics,
                   const Body& chassis)
        : dynamics_(dynamics), physics_(physics), chassis_(chassis) {}

    // On a miss it returns null and leaves result untouched. The distance is a fraction of the
    // ray: a hit 0.5 m down a 2 m ray gives 0.25.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Callback callback(from, to, physics_, chassis_);
        dynamics_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        // The vehicle only asks whether something was hit; static ground is no rigid body.
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

  private:
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const PhysicsWorld& physics,
                 const Body& chassis)
            : ClosestRayResultCallback(from, to), physics(physics), chassis(chassis) {
            // The default convex cast is too coarse on wide ground boxes for a spring.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }

        // Filters candidates before the exact ray test. The chassis has to be left out, since the
        // ray starts at the car and could otherwise take the car itself for ground.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* b = static_cast<const Body*>(object->getUserPointer());
            if (!b || b == &chassis || b->colliders.empty() || b->trigger) return false;
            // Another body of the same rigidbody counts as the car too. The null check keeps
            // bodies without a rigidbody from matching.
            if (b->rigidbody && b->rigidbody == chassis.rigidbody) return false;
            return physics.layersCollide(b->layer, chassis.layer) &&
                   physics_detail::rayMeetsBox(m_rayFromWorld, m_rayToWorld, *proxy);
        }

        const PhysicsWorld& physics;
        const Body& chassis;
    };

    btDiscreteDynamicsWorld& dynamics_;
    const PhysicsWorld& physics_;
    const Body& chassis_;
};

btRaycastVehicle::btVehicleTuning bulletTuning(const VehicleTuning& t) {
    btRaycastVehicle::btVehicleTuning out;
    out.m_suspensionStiffness = t.suspensionStiffness;
    out.m_suspensionCompression = t.dampingCompression;
    out.m_suspensionDamping = t.dampingRelaxation;
    // Bullet takes the travel in centimetres: 0.3 m becomes 30.
    out.m_maxSuspensionTravelCm = t.maxSuspensionTravel * 100.0f;
    out.m_frictionSlip = t.frictionSlip;
    // The springs are never the limit; their stiffness is.
    out.m_maxSuspensionForce = 1e9f;
    return out;
}

}  // namespace

// Member order matters: the vehicle holds a plain pointer to the raycaster, and members are
// destroyed in reverse, so the vehicle goes first. body and chassis are not owned; sync compares
// them to tell whether the build is still current.
struct RaycastVehicle::Impl {
    const Body* body = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

RaycastVehicle::RaycastVehicle(World& world, Rigidbody& chassis, VehicleTuning tuning)
    : chassis_(&chassis), tuning_(tuning) {
    PhysicsWorld::of(world).addVehicle(*this);
}

RaycastVehicle::~RaycastVehicle() {
    // release clears physics_ when the physics world goes first, which leaves nothing to
    // unregister from.
    if (physics_) physics_->removeVehicle(*this);
}

int RaycastVehicle::addWheel(const WheelSettings& wheel) {
    wheels_.push_back({wheel});
    impl_.reset();  // rebuilt with every wheel on the next step
    return wheelCount() - 1;
}

// Bullet's vehicle copies the tuning as it is built, so a change needs a new vehicle. Controls and
// roll angles survive in wheels_.
void RaycastVehicle::setTuning(const VehicleTuning& tuning) {
    tuning_ = tuning;
    impl_.reset();
}

void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    // at() throws std::out_of_range for a bad index, even a negative one, which converts to a huge
    // unsigned value.
    wheels_.at(wheel).engineForce = newtons;
}

void RaycastVehicle::setBrakeForce(int wheel, float newtons) {
    wheels_.at(wheel).brakeForce = std::max(0.0f, newtons);
}

void RaycastVehicle::setSteering(int wheel, float degrees) {
    wheels_.at(wheel).steering = degrees;
}

int RaycastVehicle::groundedWheels() const {
    return static_cast<int>(
        std::count_if(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.grounded; }));
}

Vec3 RaycastVehicle::wheelPosition(int wheel) const {
    const Wheel& w = wheels_.at(wheel);
    const Rigidbody* rb = chassis_.get();
    if (!rb) return Vec3::zero();
    const Transform& t = rb->transform();
    // A wheel in the air hangs at full rest length: with 0.3 its centre is 0.3 m below the
    // connection. On the ground the measured spring length takes over.
    const float hang = w.grounded ? w.suspensionLength : w.settings.suspensionRestLength;
    return t.position() + t.rotation() * (w.settings.connection + Vec3::down() * hang);
}

Quat RaycastVehicle::wheelRotation(int wheel) const {
    const Wheel& w = wheels_.at(wheel);
    const Rigidbody* rb = chassis_.get();
    const Quat chassis = rb ? rb->transform().rotation() : Quat::identity();
    // The rightmost turn applies first: the wheel rolls about its axle, is then steered, and last
    // follows the chassis. Swapping the first two would keep the axle from turning with the
    // steering.
    return chassis * Quat::angleAxis(w.steering, Vec3::up()) *
           Quat::angleAxis(w.rotation * mathf::kRad2Deg, Vec3::right());
}

float RaycastVehicle::forwardSpeed() const {
    const Rigidbody* rb = chassis_.get();
    if (!rb) return 0;
    return dot(rb->velocity(), rb->transform().forward());
}

bool RaycastVehicle::active() const {
    const Rigidbody* rb = chassis_.get();
    return rb && rb->body_ && rb->body_->rigid && !rb->isKinematic();
}

RaycastVehicle::Impl* RaycastVehicle::sync(physics_detail::VehicleStep& step) {
    if (!active()) {
        impl_.reset();
        return nullptr;
    }
    Body& body = *chassis_->body_;
    // Both pointers must match, because the Bullet body can be replaced while the Body stays the
    // same, and the old vehicle would still push the old one.
    if (impl_ && impl_->body == &body && impl_->chassis == body.rigid) return impl_.get();
    impl_ = std::make_unique<Impl>();
    impl_->body = &body;
    impl_->chassis = body.rigid;
    impl_->raycaster = std::make_unique<WheelRaycaster>(step.dynamics, step.physics, body);
    const btRaycastVehicle::btVehicleTuning t = bulletTuning(tuning_);
    impl_->vehicle = std::make_unique<btRaycastVehicle>(t, body.rigid, impl_->raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    impl_->vehicle->setCoordinateSystem(0, 1, 2);
    for (const Wheel& w : wheels_) {
        btWheelInfo& info = impl_->vehicle->addWheel(
            toBullet(w.settings.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
            w.settings.suspensionRestLength, w.settings.radius, t, w.settings.steered);
        info.m_wheelsDampingCompression = tuning_.dampingCompression;
        info.m_wheelsDampingRelaxation = tuning_.dampingRelaxation;
        info.m_rollInfluence = tuning_.rollInfluence;
        // Carries the roll angle over, so a rebuild doesn't snap the wheel back to zero.
        info.m_rotation = w.rotation;
    }
    return impl_.get();
}

void RaycastVehicle::simulate(physics_detail::VehicleStep& step) {
    Impl* v = sync(step);
    if (!v) {
        // Out of the simulation no wheel touches anything. The roll angle stays for the next
        // build.
        for (Wheel& w : wheels_) {
            w.grounded = false;
            w.grip = 1;
        }
        return;
    }
    btRaycastVehicle& vehicle = *v->vehicle;
    for (int i = 0; i < wheelCount(); ++i) {
        const Wheel& w = wheels_[static_cast<size_t>(i)];
        // Controls go in at each step, so their setters need no rebuild and a new vehicle gets the
        // held values. With a dt of 0.02 s, a 600 N brake becomes 12 N s.
        vehicle.applyEngineForce(w.engineForce, i);
        // Bullet reads a brake as the most rolling impulse a step may take away.
        vehicle.setBrake(w.brakeForce * step.dt, i);
        vehicle.setSteeringValue(w.steering * mathf::kDeg2Rad, i);
    }
    // Casts the rays and applies spring and tyre impulses to the chassis, so the controls must be
    // set before it and the results read after it.
    vehicle.updateVehicle(step.dt);
    for (int i = 0; i < wheelCount(); ++i) {
        const btWheelInfo& info = vehicle.getWheelInfo(i);
        Wheel& w = wheels_[static_cast<size_t>(i)];
        w.grounded = info.m_raycastInfo.m_isInContact;
        w.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        w.grip = w.grounded ? std::min(1.0f, static_cast<float>(info.m_skidInfo)) : 1.0f;
        w.rotation = info.m_rotation;
    }
}

void RaycastVehicle::release() {
    impl_.reset();
    physics_ = nullptr;
}

}  // namespace engine
