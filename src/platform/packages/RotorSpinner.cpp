/*
 * Turns the object each frame by speed times the frame time and rewrites the label, which start
 * and setSpeed also write so that it is right before the next update.
 */
#include "platform/packages/RotorSpinner.h"

#include <cmath>
#include <string>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

void RotorSpinner::describe(TypeBuilder<RotorSpinner>& t) {
    MM_FIELDS(t, speed, axis, infoText);
    MM_OPS(t, setSpeed);
}

void RotorSpinner::setSpeed(float newSpeed) {
    speed = newSpeed;
    showSpeed();
}

void RotorSpinner::start() {
    showSpeed();
}

void RotorSpinner::update() {
    const float degrees = speed * world().time().deltaTime();
    // At 360 degrees per second, a 0.02 s frame turns 7.2 degrees. A zero axis gives no direction
    // to turn about.
    if (degrees != 0.0f && axis.sqrMagnitude() > 0.0f) transform().rotate(axis, degrees);
    // The speed field may be changed directly (scripts, reflection), so refresh each frame.
    showSpeed();
}

void RotorSpinner::showSpeed() {
    if (Text* text = infoText.get()) {
        text->text = "Rotor: " + std::to_string(static_cast<long>(std::lround(speed)));
    }
}

}  // namespace engine
