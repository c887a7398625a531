#pragma once

#include <string>
#include <vector>

#include "game/forms/PressedKeyCode.h"
#include "platform/math/Vec2.h"

namespace engine {
class AudioSource;
class Rigidbody;
class RotorSpinner;
class Text;
class Transform;
}  // namespace engine

// The force model the dragon and the mini dragons fly with. Forces act in the dragon's own
// axes and scale with its mass, so the tuning numbers do not depend on the body.
namespace game::dragonflight {

// Climbing fades out linearly up to `effectiveHeight`; descending keeps its full force.
void lift(engine::Rigidbody& body, float height, float engineForce, float upForceMul,
          float effectiveHeight, bool up, bool down);

// Forward or backward thrust from the stick's vertical axis.
void thrust(engine::Rigidbody& body, float vertical, float forwardForce);

// Eases the yaw torque towards `target` at a rate of one physics step × `turnForce`, and
// turns the body with it. Returns the new smoothed torque.
float yaw(engine::Rigidbody& body, float hTurn, float target, float turnForce);

// Eases the bank input towards the stick and rolls the dragon by −2 × that many degrees,
// keeping its yaw; the pitch is `hTilt.y`.
void bank(engine::Transform& dragon, engine::Vec2& hTilt, float horizontal, float turnTiltForce,
          float deltaTime);

// The keyboard moves of one physics step: speed keys change the engine force (never below
// 3 going down), the move keys drift `hMove`, and the turn keys twist the body, weaker the
// more the move state leans forward or back. Moves and turns only count off the ground.
void keys(const std::vector<PressedKeyCode>& held, float& engineForce, engine::Vec2& hMove,
          bool isOnGround, float turnForcePercent, engine::Rigidbody* body, float stepTime);

// What a new engine force shows: rotor speeds, the flight sound's pitch and the height
// readout ("Height [ 20 ] ").
void showEngineForce(float value, engine::RotorSpinner* mainRotor, engine::RotorSpinner* subRotor,
                     engine::AudioSource* sound, engine::Text* infoText);
std::string heightText(float value);

}  // namespace game::dragonflight
