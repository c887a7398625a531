#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class RaycastVehicle;
class World;

// The world's physics simulation: every collider and rigidbody in the loaded scenes, the
// layer collision matrix and the scene queries. It runs one step in each physics step of
// the frame loop, after the components' fixedUpdate:
//   1. transforms that scripts moved are copied to their bodies (a dirty check per body);
//   2. pending forces, gravity and drag change the velocities, then vehicles' wheels act;
//   3. the simulation steps, and dynamic bodies write their pose to their transforms;
//   4. contact events go out (see below).
//
// Contact events go to every component of both objects (and of the rigidbody's object, when
// that is a parent of the collider's), after the step, in a fixed order:
//   enter on the first step two colliders touch, stay on each later one, exit on the first
//   step they no longer do. A collider leaving the simulation (hidden, disabled, destroyed)
//   ends its contacts without exit events. Two static colliders never report; a trigger
//   reports against any collider, trigger or not, when either side has a rigidbody;
//   collisions need a dynamic (not kinematic) body on one side.
class PhysicsWorld {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's simulation, installed (and hooked into the physics step) on first use.
    static PhysicsWorld& of(World& world);

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // Whether objects on the two layers (0..31) collide and report to each other. All pairs
    // do at first.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // Queries see the colliders where their transforms are now. `mask` selects layers by
    // bit. Triggers are skipped unless `includeTriggers`.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 int mask = kAllLayers, bool includeTriggers = false);
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       int mask = kAllLayers, bool includeTriggers = false);
    bool linecast(Vec3 start, Vec3 end, RaycastHit& hit, int mask = kAllLayers);
    // Colliders touching or inside the sphere: the nearest surface first, ties by creation.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int mask = kAllLayers,
                                         bool includeTriggers = false);

    // Bodies in the simulation (static colliders count one each).
    size_t bodyCount() const;
    // One simulation step of `dt` seconds; the frame loop calls it.
    void step(float dt);

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class RaycastVehicle;
    struct Impl;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);
    void rigidbodyChanged(Rigidbody& body);
    void addVehicle(RaycastVehicle& vehicle);
    void removeVehicle(RaycastVehicle& vehicle);

    std::unique_ptr<Impl> impl_;
};

// Scene queries on a world's simulation.
struct Physics {
    static bool raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = PhysicsWorld::kInfinity, int mask = kAllLayers,
                        bool includeTriggers = false);
    static std::vector<RaycastHit> raycastAll(World& world, Vec3 origin, Vec3 direction,
                                              float maxDistance = PhysicsWorld::kInfinity,
                                              int mask = kAllLayers, bool includeTriggers = false);
    static bool linecast(World& world, Vec3 start, Vec3 end, RaycastHit& hit,
                         int mask = kAllLayers);
    static std::vector<Collider*> overlapSphere(World& world, Vec3 center, float radius,
                                                int mask = kAllLayers,
                                                bool includeTriggers = false);
};

}  // namespace engine
