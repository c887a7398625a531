/*
 * Turns flight input into forces on a rigid body, a tilt on the model and readouts of engine
 * force. The functions keep no state: engine force, move, turn and tilt values belong to the
 * caller and come back through references or, for yaw, the return value. Forces are multiplied by
 * the body's mass, so the same settings give the same linear acceleration whatever the mass.
 */
#include "game/forms/DragonFlight.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/packages/RotorSpinner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game::dragonflight {

namespace mathf = engine::mathf;
using engine::Vec3;

namespace {
// Floor for the slow-down key; the speed-up key has no matching ceiling.
constexpr float kMinEngineForce = 3.0f;
constexpr float kEngineForceKeyStep = 0.5f;
}  // namespace

void lift(engine::Rigidbody& body, float height, float engineForce, float upForceMul,
          float effectiveHeight, bool up, bool down) {
    // Share of the effective height reached, held to 0..1. At height 30 of 40 it is 0.75, leaving
    // a quarter of the upward force; from 40 up no lift remains.
    const float c = mathf::clamp01(height / effectiveHeight);
    const float force = engineForce * upForceMul;
    const float m = body.mass();
    if (up) body.addRelativeForce(Vec3::up() * (force * mathf::lerp(1, 0, c) * m));
    // The factor 11 − c is capped at 1 by the interpolation: descending never fades.
    if (down) body.addRelativeForce(Vec3::down() * (force * mathf::lerp(0, 1, 11 - c) * m));
}

void thrust(engine::Rigidbody& body, float vertical, float forwardForce) {
    const float m = body.mass();
    if (vertical > 0) {
        // The max keeps a negative forwardForce from pushing the body the opposite way; it gives
        // no force instead.
        body.addRelativeForce(Vec3::forward() * mathf::max(0, vertical * forwardForce * m));
    } else if (vertical < 0) {
        body.addRelativeForce(Vec3::back() * mathf::max(0, -vertical * forwardForce * m));
    }
}

float yaw(engine::Rigidbody& body, float hTurn, float target, float turnForce) {
    // Covers only part of the way to the target, so the caller must pass the result back as the
    // next hTurn. If the step times turnForce is 0.1 and the target 1, turns from 0 run 0.1, then
    // 0.19.
    const float turn = mathf::lerp(hTurn, target, engine::Time::kFixedDeltaTime * turnForce);
    body.addRelativeTorque(Vec3{0, turn * body.mass(), 0});
    return turn;
}

void bank(engine::Transform& dragon, engine::Vec2& hTilt, float horizontal, float turnTiltForce,
          float deltaTime) {
    hTilt.x = mathf::lerp(hTilt.x, horizontal * turnTiltForce, deltaTime);
    // The heading is read back and written unchanged, so banking does not undo the turn. The roll
    // is minus twice the eased tilt: 10 gives -20.
    const float heading = dragon.localEulerAngles().y;
    dragon.setLocalEulerAngles(Vec3{hTilt.y, heading, hTilt.x * -2});
}

void keys(const std::vector<PressedKeyCode>& held, float& engineForce, engine::Vec2& hMove,
          bool isOnGround, float turnForcePercent, engine::Rigidbody* body, float stepTime) {
    // Without a key the move state drifts back towards 0.
    float tempY = hMove.y > 0 ? -stepTime : (hMove.y < 0 ? stepTime : 0);
    float tempX = hMove.x > 0 ? -stepTime : (hMove.x < 0 ? stepTime : 0);
    // Turning weakens as forward or backward movement grows: with turnForcePercent 1.5 and hMove.y
    // at -0.5, twist is 1.
    const float twist = turnForcePercent - mathf::abs(hMove.y);
    // A held direction key replaces the drift set above. Opposite keys do not cancel: the later
    // one in the list wins. On the ground direction keys are ignored, so the move state keeps
    // drifting to 0.
    for (PressedKeyCode key : held) {
        switch (key) {
            case PressedKeyCode::SpeedUpPressed:
                engineForce += kEngineForceKeyStep;
                break;
            case PressedKeyCode::SpeedDownPressed:
                engineForce = mathf::max(kMinEngineForce, engineForce - kEngineForceKeyStep);
                break;
            case PressedKeyCode::ForwardPressed:
                if (!isOnGround) tempY = stepTime;
                break;
            case PressedKeyCode::BackPressed:
                if (!isOnGround) tempY = -stepTime;
                break;
            case PressedKeyCode::LeftPressed:
                if (!isOnGround) tempX = -stepTime;
                break;
            case PressedKeyCode::RightPressed:
                if (!isOnGround) tempX = stepTime;
                break;
            case PressedKeyCode::TurnLeftPressed:
                // The turn keys act straight on the body instead of hMove, so without a body they
                // do nothing.
                if (!isOnGround && body) body->addRelativeTorque(Vec3{0, -twist * body->mass(), 0});
                break;
            case PressedKeyCode::TurnRightPressed:
                if (!isOnGround && body) body->addRelativeTorque(Vec3{0, twist * body->mass(), 0});
                break;
        }
    }
    hMove.x = mathf::clamp(hMove.x + tempX, -1.0f, 1.0f);
    hMove.y = mathf::clamp(hMove.y + tempY, -1.0f, 1.0f);
}

void showEngineForce(float value, engine::RotorSpinner* mainRotor, engine::RotorSpinner* subRotor,
                     engine::AudioSource* sound, engine::Text* infoText) {
    // Each output is optional and skipped when null. A value of 20 gives rotor speeds 1600 and 800
    // and pitch 0.5; the pitch reaches its cap of 1.2 at 48.
    if (mainRotor) mainRotor->setSpeed(value * 80);
    if (subRotor) subRotor->setSpeed(value * 40);
    if (sound) sound->setPitch(mathf::clamp(value / 40, 0.0f, 1.2f));
    if (infoText) infoText->text = heightText(value);
}

std::string heightText(float value) {
    // Formatted, not cast: a cast of an infinite or huge value to an integer is undefined.
    char whole[64];
    // Truncating first stops the format from rounding up, so 12.9 shows as 12. Adding 0 turns
    // negative zero into plain zero, so -0.4 shows 0 and not -0. The largest float has 39 digits,
    // which fits the buffer.
    std::snprintf(whole, sizeof whole, "%.0f", std::trunc(value) + 0.0f);
    return std::string("Height [ ") + whole + " ] ";
}

}  // namespace game::dragonflight
