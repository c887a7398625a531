/*
 * Flies a helicopter on a rigid body from an engine force that builds up and drains. Every frame
 * update samples the controls into _input and handles missiles; every physics step fixedUpdate
 * probes for ground, runs the engine, then steers, pushes and levels the body. Nothing but the
 * engine acts until its force passes the take-off share, and steering and thrust also wait until
 * the ground is out of probe range. The order matters: runEngine sets _takeOff and probeGround
 * sets touchDown for the stages after them, and _lastPos is stored last so the next step can
 * measure sinking.
 */
#include "game/forms/HeliController.h"

#include <cmath>

#include "game/session/GameManager.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr const char* kTag = "HeliController";
constexpr float kEngineDecay = 0.6f;
// Most shares are fractions of MaxEngineForce. With a maximum of 100 the helicopter flies above
// 30, settles around 90 with the height axis at rest, gains 80 a second climbing and loses 5 a
// second descending. The climb share and the descend push also scale the current engine force into
// the force on the body.
constexpr float kTakeOffShare = 0.3f;
constexpr float kHoverShare = 0.9f;
constexpr float kClimbShare = 0.8f;
constexpr float kDescendShare = 0.05f;
constexpr float kDescendPush = 0.2f;
constexpr float kSinkGain = 5000;
constexpr float kHoverAcceleration = 9.75f;
constexpr float kKnifeEdgeLoss = 10;
constexpr float kThrustRecovery = 2;
constexpr float kLevellingGain = 0.1f;
constexpr float kDriftDamping = 0.2f;
constexpr float kCeilingStep = 0.01f;
constexpr float kStickThreshold = 0.5f;
constexpr float kPitchThreshold = 0.3f;
constexpr float kMouseLimit = 2;

float moveTowardsLevel(float current, float target, float maxDelta) {
    return current <= target ? current + maxDelta : current - maxDelta;
}

// Mouse axis values inside (-limit, limit) steer; larger ones are jumps of the pointer and
// leave the inputs as they were.
void splitMouseAxis(float value, float& positive, float& negative) {
    if (value > 0 && value < kMouseLimit) {
        positive = value;
    } else if (value < 0 && value > -kMouseLimit) {
        negative = -value;
    } else if (value == 0) {
        positive = 0;
        negative = 0;
    }
}

// Makes the last quarter turn negative so a tilt can be compared with ±MaxAngle: 350 becomes −10,
// while 30 stays 30. Angles up to 270 come back unchanged.
float clampAngle(float angle) {
    const float a = std::abs(angle);
    return a > 270 ? a - 360 : a;
}

}  // namespace

void HeliController::describe(engine::TypeBuilder<HeliController>& t) {
    MM_FIELDS(t, _heliPivot, EnableControls, MouseControl, MaxHeight, MaxSpeed, moveSpeed, MaxAngle,
              _minAngle, MaxEngineForce, CurEngineForce, Acceleration, _curAcceleration,
              RotationSpeed, TiltSpeed, bodyTiltSpeed, bodyTiltBackSpeed, rayDistanceUp,
              rayDistanceDown, StabilizationForce, copterBody, mainCam, bulletSpawnPoint, missile,
              missileLauncher, missileRate, aboveHight, _input, _anyInput, HeliBladesHitting,
              _lastPos, _rigidbody)
        .readOnly<engine::Vec3>("hit", [](const HeliController& h) { return h.hit.point; });
    MM_FIELDS(t, layerMask, hightOnce, flipFlop, touchDown, nextFireTime, _angVelocityBoost,
              _forceToTakeOff, _takeOff);
    MM_OPS(t, GetEngineForceValue, EngineSlowDown, RotateAround, ClampAngle);
}

float HeliController::GetEngineForceValue() const {
    // A ceiling of 0 would divide by zero; such an engine gives nothing.
    return MaxEngineForce > 0 ? CurEngineForce / MaxEngineForce : 0.0f;
}

void HeliController::EngineSlowDown(float value) {
    // Braking works only in the top quarter of the range. With a maximum of 100 and a value of 0.5
    // it takes off 50 a second, and stops once the force is at 75 or less.
    if (CurEngineForce > 0.75f * MaxEngineForce) {
        CurEngineForce -= world().time().deltaTime() * MaxEngineForce * value;
    }
}

void HeliController::RotateAround(float force) {
    engine::Rigidbody* rb = _rigidbody.get();
    if (!rb || CurEngineForce <= 0) return;
    const engine::Vec3 av = rb->angularVelocity();
    // The body turns against the rotor in proportion to the engine: at 90% force and a force
    // argument of 2 the target yaw rate is −1.8. Pitch and roll rates are their own targets, so
    // the blend leaves them alone.
    const engine::Vec3 target{av.x, -GetEngineForceValue() * force, av.z};
    rb->setAngularVelocity(engine::Vec3::lerp(av, target, world().time().deltaTime()));
}

float HeliController::ClampAngle(float angle) const {
    return clampAngle(angle);
}

void HeliController::awake() {
    if (engine::Transform* pivot = transform().find("HeliPivot")) {
        _heliPivot = &pivot->gameObject();
    }
    // Euler angles run from 0 to 360, so a tilt to the negative side is tested against this
    // mirrored limit: a MaxAngle of 40 gives 320.
    _minAngle = 360 - MaxAngle;
    _curAcceleration = Acceleration;
    CurEngineForce = kInitialEngineForce;
    _rigidbody = getComponent<engine::Rigidbody>();
    if (!_rigidbody) engine::log::error(kTag, "'" + name() + "' has no rigid body to fly");
    _lastPos = transform().position();
    // The enemy is requested once, here, so the GameManager has to exist before this helicopter
    // wakes.
    if (GameManager* session = GameManager::instance.get()) {
        session->SpawnEnemyCarAi();
    } else {
        engine::log::warn(kTag, "no GameManager: no enemy joins the helicopter");
    }
}

void HeliController::update() {
    // _input is a registered field and may hold fewer than four values; fixedUpdate repeats the
    // check so that it does not depend on a frame having run first.
    if (_input.size() < 4) _input.resize(4, 0.0f);
    if (EnableControls) sampleInput();
    fireMissile();
}

void HeliController::sampleInput() {
    const engine::Input& in = world().input();
    if (!MouseControl) {
        using engine::KeyCode;
        // Slots 0 and 1 hold off the roll levelling in holdAttitude, while turning itself reads
        // the Horizontal axis in steer. Slot 2 drives the forward push.
        _input[0] = in.getKey(KeyCode::Keypad6) || in.getKey(KeyCode::L) ? 1.0f : 0.0f;
        _input[1] = in.getKey(KeyCode::Keypad4) || in.getKey(KeyCode::J) ? 1.0f : 0.0f;
        _input[2] = in.getAxis("Vertical");
    } else {
        splitMouseAxis(in.getAxis("Mouse X"), _input[0], _input[1]);
        splitMouseAxis(in.getAxis("Mouse Y"), _input[2], _input[3]);
    }
    _anyInput = false;
    for (float v : _input) _anyInput = _anyInput || v > 0;
}

void HeliController::fireMissile() {
    const float now = world().time().time();
    // The stored time already includes one missileRate and the test adds another, so shots lie
    // more than two rates apart: at 0.5, a shot at 10 s stores 10.5 and the next can come after 11
    // s.
    if (!world().input().getButtonDown("FireMissile") || !(now > nextFireTime + missileRate)) {
        return;
    }
    nextFireTime = now;
    const engine::Transform& muzzle = bulletSpawnPoint ? *bulletSpawnPoint : transform();
    if (engine::WeaponLauncher* launcher = missileLauncher.get()) {
        // An empty missile name leaves the launcher with the projectile it already has.
        if (!missile.empty()) launcher->projectile = missile;
        launcher->muzzle = &muzzle.gameObject();
        launcher->shoot();
    } else if (!missile.empty()) {
        world().instantiate(missile, muzzle.position(), muzzle.rotation());
    } else {
        engine::log::warn(kTag, "'" + name() + "' has no missile to fire");
    }
    nextFireTime += missileRate;
}

void HeliController::fixedUpdate() {
    engine::Rigidbody* rb = _rigidbody.get();
    if (!rb) return;
    if (_input.size() < 4) _input.resize(4, 0.0f);
    const float dt = world().time().deltaTime();
    probeGround();
    runEngine(dt);
    if (engine::GameObject* pivot = _heliPivot.get()) {
        // The pivot takes only the position, so whatever hangs on it does not turn with the
        // helicopter through this line.
        pivot->transform().setPosition(transform().position());
    }
    if (_takeOff) {
        if (EnableControls && !touchDown) steer(dt);
        if (!touchDown) push(dt);
        const engine::Vec3 v = rb->velocity();
        // Only the length is cut; the direction of flight stays.
        if (v.magnitude() > MaxSpeed) rb->setVelocity(v.normalized() * MaxSpeed);
        holdAttitude(dt);
    }
    engine::Vec3 p = transform().position();
    if (p.y > MaxHeight) {
        // The ceiling is soft: each step takes back 1% of the excess, so at 110 with a limit of
        // 100 the height becomes 109.9.
        p.y = engine::mathf::lerp(p.y, MaxHeight, kCeilingStep);
        transform().setPosition(p);
    }
    _lastPos = transform().position();
}

void HeliController::probeGround() {
    // The probe starts inside the helicopter's own colliders; they are not ground.
    touchDown = false;
    for (const engine::RaycastHit& h : engine::Physics::raycastAll(
             world(), transform().position(), engine::Vec3::down(), rayDistanceDown)) {
        // Comparing rigid bodies skips every collider of the helicopter, child colliders included.
        if (h.rigidbody == _rigidbody.get()) continue;
        hit = h;
        touchDown = true;
        break;
    }
    if (touchDown && copterBody) {
        // Near the ground the visible body loses its pitch and roll at once and keeps its yaw.
        copterBody->setLocalEulerAngles({0, copterBody->localEulerAngles().y, 0});
    }
}

void HeliController::runEngine(float dt) {
    engine::Rigidbody& rb = *_rigidbody;
    _forceToTakeOff = kTakeOffShare * MaxEngineForce;
    // Decided from the force the last step left, before this step's changes, so crossing the
    // threshold takes effect one step later.
    _takeOff = CurEngineForce > _forceToTakeOff;
    CurEngineForce -= kEngineDecay * dt;
    if (!EnableControls) {
        // Without controls the engine also drains by the take-off share each second, and none of
        // the lift below is applied. From 100 of 100 it drops under the flying threshold of 30
        // after about 2.3 seconds.
        CurEngineForce -= dt * _forceToTakeOff;
    } else {
        const float upDown = world().input().getAxis("Up/Down");
        if (upDown == 0 && _takeOff) {
            CurEngineForce = moveTowardsLevel(CurEngineForce, kHoverShare * MaxEngineForce,
                                              dt * kHoverShare * MaxEngineForce);
        }
        // Climbing and descending need the axis at exactly 1 or −1; a value in between gets the
        // hover lift in the last branch.
        if (upDown == 1) {
            CurEngineForce += dt * kClimbShare * MaxEngineForce;
            if (_takeOff) {
                const float height = transform().position().y;
                // Height lost since the previous step adds lift, so a climb ordered during a fall
                // catches the helicopter sooner: 0.01 units of sinking add a force of 50.
                const float sink = height < _lastPos.y ? (_lastPos.y - height) * kSinkGain : 0.0f;
                rb.addForce(engine::Vec3::up() * (kClimbShare * CurEngineForce + sink));
            }
        } else if (upDown == -1) {
            engine::log::info(kTag, "Height Axis 1");
            CurEngineForce -= dt * kDescendShare * MaxEngineForce;
            if (_takeOff) rb.addForce(engine::Vec3::down() * (kDescendPush * CurEngineForce));
        } else if (_takeOff) {
            // Multiplying by the mass gives every body the same upward acceleration of 9.75.
            rb.addForce(engine::Vec3::up() * (rb.mass() * kHoverAcceleration));
        }
    }
    // All the changes above may leave the range; the clamp keeps GetEngineForceValue between 0 and
    // 1.
    CurEngineForce = engine::mathf::clamp(CurEngineForce, 0.0f, MaxEngineForce);
}

void HeliController::steer(float dt) {
    engine::Rigidbody& rb = *_rigidbody;
    const float stick = world().input().getAxis("Horizontal");
    const engine::Vec3 av = rb.angularVelocity();
    engine::Transform* body = copterBody.get();
    if (stick > kStickThreshold) {
        moveAngularVelocityTowards({av.x, RotationSpeed, av.z}, dt);
        // The body leans into the turn until its roll reaches MaxAngle, while the yaw comes from
        // the rigid body's angular velocity.
        if (body && clampAngle(body->eulerAngles().z) > -MaxAngle) {
            body->rotate(engine::Vec3::back(), dt * bodyTiltSpeed);
        }
    } else if (stick < -kStickThreshold) {
        moveAngularVelocityTowards({av.x, -RotationSpeed, av.z}, dt);
        if (body && clampAngle(body->eulerAngles().z) < MaxAngle) {
            body->rotate(engine::Vec3::forward(), dt * bodyTiltSpeed);
        }
    } else {
        // StabilizationForce makes the turn stop faster than it builds up. The blend factor is
        // clamped to 1, so even a large value cannot swing past zero.
        moveAngularVelocityTowards({av.x, 0, av.z}, dt * StabilizationForce);
        if (body) {
            const engine::Vec3 e = body->localEulerAngles();
            body->setLocalEulerAngles(
                {e.x, 0, engine::mathf::lerpAngle(e.z, 0, dt * bodyTiltBackSpeed)});
        }
    }
}

void HeliController::push(float dt) {
    engine::Rigidbody& rb = *_rigidbody;
    const float forward = _input[2];
    if (forward > 0) {
        rb.addForce(transform().forward() * (moveSpeed * forward * dt),
                    engine::ForceMode::Acceleration);
    }
    engine::Transform* body = copterBody.get();
    // The push above needs no visible body; only the pitching below does.
    if (!body) return;
    if (forward > kPitchThreshold) {
        // The nose stops 10 degrees short of MaxAngle: with 40 it pitches no further once it
        // reaches 30.
        if (clampAngle(body->eulerAngles().x) < MaxAngle - 10) {
            body->rotate(engine::Vec3::right(), dt * bodyTiltSpeed);
        }
    } else if (forward >= -kPitchThreshold) {
        const engine::Vec3 e = body->localEulerAngles();
        body->setLocalEulerAngles(
            {engine::mathf::lerpAngle(e.x, 0, dt * bodyTiltBackSpeed), 0, e.z});
    }
}

void HeliController::holdAttitude(float dt) {
    engine::Rigidbody& rb = *_rigidbody;
    const engine::Vec3 angles = transform().localEulerAngles();
    const float x = angles.x;
    const float z = angles.z;

    // A tilt becomes sideways or forward drift in proportion to its angle. A pitch of 10 pushes
    // forward with 10 × _curAcceleration, and 350 pushes back with the same amount because it is
    // measured as 360 − 350.
    rb.addRelativeForce({0, 0, x <= 180 ? x * _curAcceleration : -_curAcceleration * (360 - x)});
    rb.addRelativeForce({z <= 180 ? -z * _curAcceleration : _curAcceleration * (360 - z), 0, 0});

    // On its side the rotor lifts nothing forward: thrust fades until it levels out again.
    for (const bool knifeEdge : {z > 80 && z<100, z> 260 && z < 280}) {
        if (knifeEdge && _curAcceleration > 0) _curAcceleration -= kKnifeEdgeLoss * dt;
    }
    // Recovery also runs while the helicopter is on its side, so the thrust there falls by a net 8
    // a second, and back in level flight it regains 2 a second.
    if (_curAcceleration < Acceleration) _curAcceleration += kThrustRecovery * dt;

    const engine::Vec3 right = transform().right();
    const engine::Vec3 forwardAxis = transform().forward();
    const float k = TiltSpeed * StabilizationForce * 0.01f;
    // Past the tilt limit an angular velocity about the same axis turns the helicopter back; the
    // two branches cover the two sides, split at 180.
    if (MaxAngle < x && x < 180) {
        moveAngularVelocityTowards(right * (-k * x), dt);
    } else if (180 < x && x < _minAngle) {
        moveAngularVelocityTowards(right * (k * x), dt);
    }
    if (MaxAngle < z && z < 180) {
        moveAngularVelocityTowards(forwardAxis * (-k * z), dt);
    } else if (180 < z && z < _minAngle) {
        moveAngularVelocityTowards(forwardAxis * (k * z), dt);
    }

    // Hands off the roll inputs, the helicopter levels itself the short way: a roll of 350 aims
    // for a rate of +1 and a roll of 10 for −1, so the correction fades as it comes upright.
    if (_input[0] == 0 && _input[1] == 0) {
        if (180 < z && z < 360) {
            moveAngularVelocityTowards(forwardAxis * ((360 - z) * kLevellingGain), dt);
        } else if (0 < z && z < 180) {
            moveAngularVelocityTowards(forwardAxis * (-z * kLevellingGain), dt);
        }
    }
    // Pitch levels by the same rule, held off by the forward and backward inputs instead.
    if (_input[2] == 0 && _input[3] == 0) {
        if (180 < x && x < 360) {
            moveAngularVelocityTowards(right * ((360 - x) * kLevellingGain), dt);
        } else if (0 < x && x < 180) {
            moveAngularVelocityTowards(right * (-x * kLevellingGain), dt);
        }
    }

    if (!_anyInput) {
        // With no input above zero the speed bleeds away by about a fifth each second instead of
        // stopping dead.
        rb.setVelocity(engine::Vec3::lerp(rb.velocity(), engine::Vec3::zero(), dt * kDriftDamping));
    }
}

void HeliController::moveAngularVelocityTowards(engine::Vec3 target, float factor) {
    engine::Rigidbody& rb = *_rigidbody;
    // The clamp keeps the blend between the current rate and the target, whatever gain a caller
    // multiplies into the factor.
    rb.setAngularVelocity(
        engine::Vec3::lerp(rb.angularVelocity(), target, engine::mathf::clamp01(factor)));
}

}  // namespace game
