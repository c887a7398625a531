#pragma once

// Internal to the physics module: the one place besides its .cpp files that sees Bullet.
// Both libraries use the same quaternion and cross-product formulas, so values pass across
// unchanged; the engine's left-handed reading of the axes is only a convention.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

namespace physics_detail {

// Whether the ray from `from` to `to` passes through the broadphase box of `proxy`. The
// sweep-and-prune broadphase hands every body to a ray, so ray callbacks cull with this.
inline bool rayMeetsBox(const btVector3& from, const btVector3& to,
                        const btBroadphaseProxy& proxy) {
    btScalar along = 1;
    btVector3 normal;
    return btRayAabb(from, to, proxy.m_aabbMin, proxy.m_aabbMax, along, normal);
}

// One collision object in the simulation. A rigidbody's body holds all its solid
// primitive colliders (one shape, or a compound whose child i is colliders[i]); every
// other collider is a fixed body of its own that follows its transform.
struct Body {
    enum class Kind { Fixed, Rigid };
    Kind kind = Kind::Fixed;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigid
    btRigidBody* rigid = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    // Triangle data a mesh shape reads in place, scaled.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    std::vector<Collider*> colliders;
    // Each collider's parent when the body was built: a collider moved to another parent
    // may now belong to another body.
    std::vector<const Transform*> parents;
    // Rigid: its own component. Fixed: the rigidbody the collider is attached to, if any.
    Rigidbody* rigidbody = nullptr;
    Transform* follow = nullptr;
    bool compound = false;
    bool trigger = false;
    bool dynamic = false;  // Rigid and not kinematic
    bool inWorld = false;
    int layer = 0;
    size_t index = 0;  // in the simulation's body list
    // The transform's pose as last exchanged with the simulation.
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    // Linear velocity as the step began (dynamic) or as it moved (kinematic).
    Vec3 stepVelocity;

    Collider* colliderAt(int child) const {
        if (colliders.empty()) return nullptr;
        if (compound && child >= 0 && static_cast<size_t>(child) < colliders.size()) {
            return colliders[child];
        }
        return colliders.front();
    }
};

// What a vehicle needs from the physics world for one step.
struct VehicleStep {
    btDiscreteDynamicsWorld& dynamics;
    const PhysicsWorld& physics;
    float dt;
};

}  // namespace physics_detail
}  // namespace engine
