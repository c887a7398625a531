#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline constexpr int kLayerCount = 32;
// A query mask that admits every layer.
inline constexpr int kAllLayers = -1;

// How a force or torque given to a rigidbody is read.
enum class ForceMode {
    Force,           // newtons over the next physics step, scaled by the mass
    Acceleration,    // metres per second squared over the next step, mass ignored
    Impulse,         // newton seconds, at once, scaled by the mass
    VelocityChange,  // metres per second, at once, mass ignored
};

// Axes a rigidbody may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// One point where two colliders touch. The normal points from the other collider towards
// the one receiving the event; separation is negative while they overlap.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;
};

// What a collision event tells its receiver about the other side.
struct Collision {
    GameObject* gameObject = nullptr;  // the other collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null when the other collider is static
    // The other body's linear velocity minus the receiver's, as they met (before the
    // step resolved the contact).
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, if any
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
