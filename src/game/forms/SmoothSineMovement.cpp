/*
 * Turns a list of sine waves into per-frame changes of the object's pose. The starting pose is
 * stored once, and a dirty flag makes the next update restore it and restart the clock. Each frame
 * then applies the waves in list order, either as offsets from the stored pose or as steps on top
 * of the current one.
 */
#include "game/forms/SmoothSineMovement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace game {

void SmoothSineMovement::describe(engine::TypeBuilder<SmoothSineMovement>& t) {
    MM_FIELDS(t, movements, dirty, bias, posX, posY, posZ, rotX, rotY, rotZ, scaleX, scaleY,
              scaleZ);
    MM_OPS(t, sinSpeed);
}

// The value called frequency acts as a period in seconds: with 2, w is about 3.14, so amplitude 1
// peaks near 3.14 and repeats every 2 s.
float SmoothSineMovement::sinSpeed(float t, float amplitude, float frequency, float x) {
    // A zero frequency would give an infinite rate and a NaN value; such an entry stands still.
    if (frequency == 0) return 0;
    const float w = engine::mathf::kTwoPi / frequency;
    return w * amplitude * std::sin(w * (t + x));
}

void SmoothSineMovement::start() {
    engine::Transform& self = transform();
    const engine::Vec3 p = self.position();
    const engine::Vec3 e = self.eulerAngles();
    const engine::Vec3 s = self.localScale();
    posX = p.x, posY = p.y, posZ = p.z;
    rotX = e.x, rotY = e.y, rotZ = e.z;
    scaleX = s.x, scaleY = s.y, scaleZ = s.z;
    dirty = true;
}

void SmoothSineMovement::update() {
    engine::Transform& self = transform();
    const float now = world().time().time();
    // Setting dirty again later returns the object to the stored pose and restarts the waves from
    // time zero.
    if (dirty) {
        self.setPosition({posX, posY, posZ});
        self.setEulerAngles({rotX, rotY, rotZ});
        self.setLocalScale({scaleX, scaleY, scaleZ});
        bias = now;
        dirty = false;
    }
    for (const SineMovement& m : movements) {
        float a = sinSpeed(now - bias, m.amplitude, m.frequency, m.x);
        if (m.infinite) a = std::abs(a);
        // The floor comes after the sign is dropped; with min at 0 and infinite off, the negative
        // half of the wave becomes 0.
        apply(m, engine::mathf::max(a, m.min));
    }
}

void SmoothSineMovement::apply(const SineMovement& m, float value) {
    engine::Transform& self = transform();
    const int axis = static_cast<int>(m.axis);
    if (axis < 1 || axis > 9) return;  // NONE (or a value out of range) drives nothing
    // ROTATION_Y is 5, so c is (5 - 1) % 3 = 1, the y component.
    const int c = (axis - 1) % 3;      // 0: x, 1: y, 2: z
    engine::Vec3 unit;
    (c == 0 ? unit.x : c == 1 ? unit.y : unit.z) = 1;
    auto pick = [c](engine::Vec3& v) -> float& { return c == 0 ? v.x : c == 1 ? v.y : v.z; };

    if (axis <= 3) {
        if (m.absolute) {
            engine::Vec3 p = self.position();
            // Built on the stored pose, so nothing accumulates; of two absolute entries on one
            // axis, the later wins.
            pick(p) = (c == 0 ? posX : c == 1 ? posY : posZ) + value;
            self.setPosition(p);
        } else {
            self.translate(unit * value, engine::Space::Self);
        }
    } else if (axis <= 6) {
        if (m.absolute) {
            engine::Vec3 e = self.eulerAngles();
            pick(e) = (c == 0 ? rotX : c == 1 ? rotY : rotZ) + value;
            self.setEulerAngles(e);
        } else {
            self.rotate(unit, value, engine::Space::Self);
        }
    } else {
        engine::Vec3 s = self.localScale();
        pick(s) = m.absolute ? (c == 0   ? scaleX
                                : c == 1 ? scaleY
                                         : scaleZ) +
                                   value
                             : pick(s) + value;
        self.setLocalScale(s);
    }
}

}  // namespace game
