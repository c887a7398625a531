/*
 * Runs the rigid-body simulation on Bullet and turns its contacts into enter, stay and exit calls
 * on components. Colliders and rigidbodies are placed into bodies, which are rebuilt when their
 * shape, scale, layer or settings change. A step copies transforms in, applies velocities, steps
 * vehicles and Bullet, writes poses back, and then compares this step's touching pairs with the
 * last step's. Queries first bring bodies up to date with their transforms. Object handles packed
 * into 64-bit keys order the pairs and show whether a collider still exists when its event is
 * delivered.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using physics_detail::Body;

namespace {

constexpr const char* kTag = "Physics";
// Manifold points further apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;
// Shapes are never thinner than this, so Bullet's margins stay valid.
constexpr float kMinExtent = 1e-3f;
// Upper limit for a box's margin; makeShape lowers it for thin boxes.
constexpr float kDefaultMargin = 0.04f;
// Keeps a ray's end point finite when a caller passes an infinite distance.
constexpr float kMaxRayDistance = 1e6f;
// The broadphase's reach (metres from the origin; beyond it bodies still collide, less
// efficiently) and its number of bodies.
constexpr float kWorldExtent = 10000.0f;
constexpr unsigned kBroadphaseHandles = 16384;

// Slot in the high half, generation in the low half: slot 3, generation 2 gives
// 0x0000000300000002. An object that reuses a slot under another generation therefore gets another
// key.
uint64_t keyOf(HandleId id) {
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}
uint64_t keyOf(const Object& o) {
    return keyOf(o.handleId());
}
HandleId idOf(uint64_t key) {
    return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
}

// A layer outside 0 to 31 counts as layer 0, because shifting a 32-bit value by 32 or more, or by
// a negative count, is undefined. Layer 3 gives 8.
uint32_t layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? 1u << layer : 1u;
}
bool inMask(const Collider& c, int mask) {
    return (static_cast<uint32_t>(mask) & layerBit(c.gameObject().layer())) != 0;
}

// Mirrored objects have negative scales, while Bullet's shape dimensions must be positive.
Vec3 absolute(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// The user pointer is set when the object is built, and bodies live on the heap, so it stays valid
// while the body list is reordered. The probe of overlapSphere has no user pointer and gives null.
Body* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// A transform's world pose, worked out as Transform's position(), rotation() and
// lossyScale() do (the same operations in the same order) in one walk from the root down,
// where those walk the parents again for every level.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
Pose worldPose(const Transform& t) {
    // A chain of up to 32 transforms fits the array; the 33rd makes the function fall back on the
    // transform's own slower getters.
    constexpr int kDeepest = 32;
    const Transform* chain[kDeepest];
    int depth = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (depth == kDeepest) return {t.position(), t.rotation(), t.lossyScale()};
        chain[depth++] = p;
    }
    // The chain holds at least `t` itself, so the index is valid. The root's local pose is its
    // world pose.
    const Transform& root = *chain[depth - 1];
    Pose pose{root.localPosition(), root.localRotation(), root.localScale()};
    for (int i = depth - 2; i >= 0; --i) {
        const Transform& c = *chain[i];
        // The position must be worked out first, since it needs the parent's rotation and scale
        // before the next lines overwrite them. A parent at x = 1 with scale 2 puts a child at
        // local x = 3 at 1 + 2 * 3 = 7.
        pose.position =
            pose.position + pose.rotation * engine::scale(pose.scale, c.localPosition());
        pose.rotation = (pose.rotation * c.localRotation()).normalized();
        pose.scale = engine::scale(pose.scale, c.localScale());
    }
    return pose;
}

const char* hookName(int kind, bool trigger) {
    // The columns follow EventKind (enter 0, stay 1, exit 2), so the enum and both tables must
    // keep the same order.
    static const char* const names[2][3] = {
        {"onCollisionEnter", "onCollisionStay", "onCollisionExit"},
        {"onTriggerEnter", "onTriggerStay", "onTriggerExit"}};
    return names[trigger ? 1 : 0][kind];
}

uint32_t hookBit(int kind, bool trigger) {
    static constexpr uint32_t bits[2][3] = {
        {kHookCollisionEnter, kHookCollisionStay, kHookCollisionExit},
        {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit}};
    return bits[trigger ? 1 : 0][kind];
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    // A hit that was never filled in has no collider and gives null here.
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// The simulation state behind PhysicsWorld. It is also Bullet's overlap filter, so the pair rules
// below decide which bodies enter the pair cache at all.
struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    enum EventKind { kEnter = 0, kStay = 1, kExit = 2 };

    // One contact point between two colliders, stored with the lower key first so that the same
    // pair always sorts to the same place, whichever way round Bullet reported it.
    struct RawContact {
        uint64_t lo, hi;
        // Position in the collected list; it breaks ties so that the points of a pair keep their
        // order through an unstable sort.
        uint32_t order;
        Collider* a;  // the collider with the lower key
        Collider* b;
        Vec3 point;
        Vec3 normal;  // from b towards a
        float separation;
    };
    // Two colliders that touch in a step. `begin` and `count` index `raw`, which the next step
    // refills, so they mean nothing for a pair from an earlier step.
    struct Pair {
        uint64_t lo, hi;
        Collider* a;
        Collider* b;
        bool trigger;
        uint32_t begin, count;  // contacts in `raw`
    };
    struct Event {
        Pair pair;
        EventKind kind;
    };
    // Two colliders of a trigger pair whose shapes touch in this step.
    struct Touch {
        uint64_t lo, hi;
        Collider* a;
        Collider* b;
    };
    // Bullet's dispatcher, with a way back to the simulation for the near callback.
    struct Dispatcher final : btCollisionDispatcher {
        // Bullet's near callback is a plain function pointer and carries no context. The owner
        // reference stored here is how the static nearCallback gets back to the simulation.
        Dispatcher(btCollisionConfiguration* config, Impl& owner)
            : btCollisionDispatcher(config), owner(owner) {
            setNearCallback(&Impl::nearCallback);
        }
        Impl& owner;
    };

    // Declaration order matters from here to `dynamics`: members are constructed in this order and
    // destroyed in reverse, and the world uses the four objects before it.
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config, *this};
    // Sweep and prune: a moving body only passes its neighbours along each axis, and pairs
    // change only when boxes start or stop overlapping. Queries walk every body (a handful
    // of hundreds at most), which costs less than keeping a second tree for them.
    bt32BitAxisSweep3 broadphase{btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                 btVector3(kWorldExtent, kWorldExtent, kWorldExtent),
                                 kBroadphaseHandles, nullptr, true};
    // Set with the first body that finds no room, so the error is logged once and not for each
    // later body.
    bool fullReported = false;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    // Owned through pointers, so a Body keeps its address when the list grows or swaps entries.
    // Colliders, rigidbodies and Bullet's user pointers rely on that.
    std::vector<std::unique_ptr<Body>> bodies;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Bit b of row a tells whether layers a and b collide; setLayerCollision keeps the matrix
    // symmetric.
    uint32_t layerMatrix[kLayerCount];
    // True after a step has moved bodies, until the next query refreshes their broadphase boxes.
    bool aabbsStale = false;
    // Counts colliders leaving their bodies; while it holds, colliders seen live still are.
    uint64_t detaches = 0;

    // These lists are cleared and refilled instead of being created anew, so steps reuse their
    // memory.
    std::vector<RawContact> raw;
    std::vector<Touch> touches;
    std::vector<Pair> current;
    std::vector<Pair> previous;
    std::vector<Event> events;
    // Filled while syncTransforms walks the bodies and worked off afterwards, because placing a
    // collider again changes the body list.
    std::vector<Collider*> reparented;
    std::vector<RaycastVehicle*> vehicles;
    const PhysicsWorld* owner = nullptr;
    Collision collision;

    Impl() {
        // Every bit set: all layers collide until told otherwise.
        std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
        // Gravity and drag are ours (see integrate); Bullet only sees the velocities.
        dynamics.setGravity(btVector3(0, 0, 0));
        dynamics.getPairCache()->setOverlapFilterCallback(this);
    }

    ~Impl() override {
        // Vehicles let go while the dynamics world and the bodies still exist.
        for (RaycastVehicle* v : vehicles) v->release();
        for (auto& b : bodies) {
            // `bodies` is destroyed before `dynamics`, so each object must leave the world first;
            // otherwise the world would be left with pointers to freed objects.
            removeFromWorld(*b);
            for (Collider* c : b->colliders) {
                // Clearing the back pointers keeps a collider that outlives the simulation from
                // calling into it in its destructor.
                c->body_ = nullptr;
                c->physics_ = nullptr;
            }
            if (b->kind == Body::Kind::Rigid) {
                b->rigidbody->body_ = nullptr;
                b->rigidbody->physics_ = nullptr;
            }
        }
    }

    // ---- Pair rules -------------------------------------------------------------------

    bool layersCollide(int a, int b) const {
        // Layers outside the matrix collide with everything, which also keeps the index and the
        // shift in range.
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
        return (layerMatrix[a] >> b) & 1u;
    }

    bool canInteract(const Body& a, const Body& b) const {
        // The tests run from general to specific. A body without colliders meets nothing, and the
        // parts of one rigidbody never meet each other. A trigger pair needs a rigidbody on either
        // side, even a kinematic one; a solid pair needs a dynamic body. A kinematic door against
        // a static wall thus gives no pair, but against a static trigger it does.
        if (a.colliders.empty() || b.colliders.empty()) return false;
        if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
        if (!layersCollide(a.layer, b.layer)) return false;
        if (a.trigger || b.trigger) return a.rigidbody || b.rigidbody;
        return a.dynamic || b.dynamic;
    }

    // Bullet asks when it is about to add a pair, not on each step. A change to a body's layer,
    // trigger flag, colliders or dynamic state takes effect only when the body is added again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Body* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && canInteract(*a, *b);
    }

    // ---- Shapes -----------------------------------------------------------------------

    static std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, Vec3 scale,
                                                       Body& body) {
        const ColliderShape s = collider.shape();
        const Vec3 k = absolute(scale);
        switch (s.kind) {
            case ColliderShape::Kind::Box: {
                // A size of (1, 2, 1) under a scale of (2, 1, 1) gives half extents of (1, 1,
                // 0.5). A zero or tiny side is raised to kMinExtent below.
                const Vec3 half = absolute(engine::scale(s.size, k)) * 0.5f;
                const btVector3 h(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
                                  std::max(half.z, kMinExtent));
                auto box = std::make_unique<btBoxShape>(h);
                // Bullet's margin lies inside the box, so a thin box needs a thin margin.
                box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({h.x(), h.y(), h.z()})));
                return box;
            }
            case ColliderShape::Kind::Sphere: {
                // A sphere cannot be stretched, so the largest scale counts: radius 0.5 under (1,
                // 3, 2) becomes 1.5.
                const float r = std::abs(s.radius) * std::max({k.x, k.y, k.z});
                return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
            }
            case ColliderShape::Kind::Capsule: {
                // The axis indexes the array below, so it is clamped even though CapsuleCollider
                // refuses other values.
                const int axis = std::clamp(s.direction, 0, 2);
                const float along[3] = {k.x, k.y, k.z};
                // The radius grows with the larger of the two scales across the axis. For axis 1
                // those are along[2] and along[0].
                const float across = std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]);
                const float r = std::max(std::abs(s.radius) * across, kMinExtent);
                // The length is never less than the diameter. Radius 0.5 and height 2 under (2, 1,
                // 3) on axis 1 give r = 1.5 and total = max(2, 3) = 3, so the cylinder has length
                // 0 and the shape is a sphere.
                const float total = std::max(std::abs(s.height) * along[axis], 2 * r);
                // Bullet's capsule height leaves out the two caps.
                const float cylinder = total - 2 * r;
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
                return std::make_unique<btCapsuleShape>(r, cylinder);
            }
            case ColliderShape::Kind::Mesh:
                // Mesh data is stored in the body as well, because Bullet reads it in place for as
                // long as the shape exists.
                return makeMesh(collider, s, k, body);
        }
        return nullptr;
    }

    static std::unique_ptr<btCollisionShape> makeMesh(const Collider& collider,
                                                      const ColliderShape& s, Vec3 scale,
                                                      Body& body) {
        const auto& vertices = *s.vertices;
        const auto& indices = *s.indices;
        if (vertices.empty() && indices.empty()) return nullptr;  // no mesh given yet
        const auto bad = std::find_if(indices.begin(), indices.end(), [&](int i) {
            return i < 0 || static_cast<size_t>(i) >= vertices.size();
        });
        // Each rule protects Bullet from reading past the arrays: with 4 vertices, the indices
        // 0,1,4 are refused because 4 is out of range, and 0,1,2,3 because they leave an
        // incomplete triangle.
        if (indices.empty() || indices.size() % 3 != 0 || bad != indices.end()) {
            log::error(kTag, "mesh collider of '" + collider.gameObject().name() +
                                 "' is not a list of triangles (" + std::to_string(indices.size()) +
                                 " indices over " + std::to_string(vertices.size()) +
                                 " vertices); it collides with nothing");
            return nullptr;
        }
        body.meshVertices.clear();
        body.meshVertices.reserve(vertices.size() * 3);
        for (Vec3 v : vertices) {
            // The scale is baked into the copied vertices, so a change of scale needs a rebuild
            // and not just a new pose.
            const Vec3 p = engine::scale(v, scale);
            body.meshVertices.insert(body.meshVertices.end(), {p.x, p.y, p.z});
        }
        // A copy owned by the body: the collider may replace its own lists while the old shape is
        // still in use.
        body.meshIndices = indices;
        // The array keeps raw pointers into both vectors. They must not be resized until the shape
        // and this array are gone, which is why clearShapes comes before a new build.
        body.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), body.meshIndices.data(), 3 * sizeof(int),
            static_cast<int>(vertices.size()), body.meshVertices.data(), 3 * sizeof(btScalar));
        return std::make_unique<btBvhTriangleMeshShape>(body.meshArray.get(), true);
    }

    // ---- Bodies -----------------------------------------------------------------------

    Body& newBody(Body::Kind kind) {
        auto owned = std::make_unique<Body>();
        Body& b = *owned;
        b.kind = kind;
        // Its place in `bodies`, which lets destroyBody find it without a search.
        b.index = bodies.size();
        bodies.push_back(std::move(owned));
        return b;
    }

    void addToWorld(Body& b) {
        // Calling this for a body that is already in, or that has no shape, does nothing. A mesh
        // collider without triangles stays out this way.
        if (b.inWorld || !b.object || !b.shape) return;
        // One handle is the sweep's own.
        if (broadphase.getNumHandles() + 1 >= kBroadphaseHandles) {
            if (!fullReported) {
                log::error(kTag, "the simulation holds " + std::to_string(kBroadphaseHandles - 1) +
                                     " bodies, its most; '" + b.follow->gameObject().name() +
                                     "' and any further ones are left out");
                fullReported = true;
            }
            // The body keeps its object and its place in the list with inWorld false, so a later
            // rebuild tries again.
            return;
        }
        if (b.rigid) {
            // Group and mask -1 set every bit, so Bullet's own static and default groups play no
            // part and only needBroadphaseCollision filters.
            dynamics.addRigidBody(b.rigid, -1, -1);
        } else {
            dynamics.addCollisionObject(b.object.get(), -1, -1);
        }
        b.inWorld = true;
        // The sweep records the box that queries test only when it is updated.
        dynamics.updateSingleAabb(b.object.get());
    }

    void removeFromWorld(Body& b) {
        // Rebuilding and destroying both call this without checking first, so a body that is not
        // in the world is simply skipped.
        if (!b.inWorld) return;
        if (b.rigid) {
            dynamics.removeRigidBody(b.rigid);
        } else {
            dynamics.removeCollisionObject(b.object.get());
        }
        b.inWorld = false;
    }

    void destroyBody(Body& b) {
        removeFromWorld(b);
        const size_t index = b.index;
        // The last body moves into the gap, so removal needs no shifting. With five bodies,
        // destroying index 1 puts body 4 there and sets its index to 1. The order of the list is
        // not kept.
        if (index + 1 != bodies.size()) {
            std::swap(bodies[index], bodies.back());
            bodies[index]->index = index;
        }
        // This frees the body, so the caller's reference is dead from here on.
        bodies.pop_back();
    }

    void clearShapes(Body& b) {
        // The compound goes before its children and the mesh shape before its array, since each
        // reads the one freed after it. The body must be out of the world by now.
        b.shape.reset();
        b.children.clear();
        b.meshArray.reset();
        b.compound = false;
    }

    static btTransform fixedPose(const Body& b) {
        // A fixed body has exactly one collider, and its centre offset goes into the pose. At x =
        // 10 with scale 2 and no rotation, a centre of (1, 0, 0) puts the object at x = 12.
        const Vec3 center = b.colliders.front()->center();
        return toBullet(b.position + b.rotation * engine::scale(b.scale, center), b.rotation);
    }

    void buildFixed(Body& b) {
        // Taken out first and added back last, so that Bullet drops its old pairs and filters new
        // ones with the layer and trigger flag set below.
        removeFromWorld(b);
        clearShapes(b);
        Collider& c = *b.colliders.front();
        const Transform& t = *b.follow;
        const Pose world = worldPose(t);
        // Remembered so that syncTransforms can tell later whether the transform has moved.
        b.position = world.position;
        b.rotation = world.rotation;
        b.scale = world.scale;
        b.layer = t.gameObject().layer();
        b.trigger = c.isTrigger();
        b.parents.assign(1, t.parent());
        b.shape = makeShape(c, b.scale, b);
        // The Bullet object is made once and kept through rebuilds; only its shape, flags and pose
        // are replaced.
        if (!b.object) {
            b.object = std::make_unique<btCollisionObject>();
            b.object->setUserPointer(&b);
        }
        // No shape means nothing to collide with: the body stays out of the world, yet the
        // collider still counts as in the simulation.
        if (!b.shape) return;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Overlaps are still found, but the solver pushes nothing apart.
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.object->setCollisionFlags(flags);
        b.object->setCollisionShape(b.shape.get());
        // The pose must be set before addToWorld, which computes the broadphase box from it.
        b.object->setWorldTransform(fixedPose(b));
        addToWorld(b);
    }

    // Builds a rigidbody's body from its present colliders and settings, both the first time and
    // after a change. A surviving Bullet body keeps its velocity unless it is kinematic now.
    void buildRigid(Body& b) {
        removeFromWorld(b);
        clearShapes(b);
        Rigidbody& rb = *b.rigidbody;
        const Transform& t = *b.follow;
        const Pose world = worldPose(t);
        b.position = world.position;
        b.rotation = world.rotation;
        b.scale = world.scale;
        b.layer = t.gameObject().layer();
        b.dynamic = !rb.isKinematic_;
        b.parents.clear();
        // Kept parallel to `colliders`: entry k is the parent that collider k had at this build.
        for (const Collider* c : b.colliders) b.parents.push_back(c->transform().parent());

        // One collider on the rigidbody's own object with no offset has its origin at the body's
        // origin, so its shape serves directly. Any other arrangement needs a compound to hold the
        // offsets.
        const bool single = b.colliders.size() == 1 &&
                            &b.colliders.front()->gameObject() == &t.gameObject() &&
                            b.colliders.front()->center() == Vec3::zero();
        if (single) {
            b.shape = makeShape(*b.colliders.front(), b.scale, b);
        } else if (!b.colliders.empty()) {
            // The first argument turns on the compound's bounding tree, used here from nine
            // children up; the second reserves room for them.
            auto compound = std::make_unique<btCompoundShape>(b.colliders.size() > 8,
                                                              static_cast<int>(b.colliders.size()));
            const Quat toLocal = inverse(b.rotation);
            for (Collider* c : b.colliders) {
                const Transform& ct = c->transform();
                const Vec3 cs = ct.lossyScale();
                auto child = makeShape(*c, cs, b);
                // Placed in world space first and then brought into the body's space. With the
                // body at x = 5 and the collider's centre at x = 7, an unrotated body gets the
                // child at x = 2. Child scales are already in their shapes, so the child pose
                // needs none.
                const Vec3 worldCenter =
                    ct.position() + ct.rotation() * engine::scale(cs, c->center());
                compound->addChildShape(
                    toBullet(toLocal * (worldCenter - b.position), toLocal * ct.rotation()),
                    child.get());
                // A compound does not own its children, so the body does. Their order matches
                // `colliders`, which is how colliderAt turns a child index into a collider.
                b.children.push_back(std::move(child));
            }
            b.compound = true;
            b.shape = std::move(compound);
        }
        const bool empty = b.colliders.empty();
        // A body with no solid collider still moves; the sphere only gives it inertia.
        if (empty) b.shape = std::make_unique<btSphereShape>(0.5f);

        btVector3 inertia(0, 0, 0);
        // Only a dynamic body needs inertia. A mass of 0 makes Bullet treat the others as
        // immovable.
        if (b.dynamic) b.shape->calculateLocalInertia(rb.mass_, inertia);
        if (!b.object) {
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                b.dynamic ? rb.mass_ : 0.0f, nullptr, b.shape.get(), inertia));
            b.rigid = body.get();
            b.object = std::move(body);
            b.object->setUserPointer(&b);
            // Handed over only when the Bullet body is new; these are the velocities
            // removeRigidbody saved, or those set before the rigidbody joined.
            b.rigid->setLinearVelocity(toBullet(rb.velocity_));
            b.rigid->setAngularVelocity(toBullet(rb.angularVelocity_));
        }
        btRigidBody& r = *b.rigid;
        r.setCollisionShape(b.shape.get());
        // This also updates Bullet's static flag from the mass, so it must come before the flags
        // are read below.
        r.setMassProps(b.dynamic ? rb.mass_ : 0.0f, inertia);
        // Both bits are cleared first, since the body may have been kinematic or empty in its last
        // build.
        int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!b.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.setCollisionFlags(flags);
        // Bodies never fall asleep. integrate sets velocities without waking anything, so a
        // sleeping body would ignore them.
        r.forceActivationState(DISABLE_DEACTIVATION);
        const auto c = rb.constraints_;
        using RC = RigidbodyConstraints;
        // A frozen axis gets factor 0, which removes motion along it both in integrate and in
        // Bullet's solver.
        auto free = [&](RC flag) { return hasConstraint(c, flag) ? 0.0f : 1.0f; };
        r.setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY),
                                    free(RC::FreezePositionZ)));
        r.setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY),
                                     free(RC::FreezeRotationZ)));
        const btTransform pose = toBullet(b.position, b.rotation);
        r.setWorldTransform(pose);
        // With both poses equal, a kinematic body that has just been rebuilt does not seem to have
        // jumped here from its old pose.
        r.setInterpolationWorldTransform(pose);
        // The world-space inertia depends on the rotation, and integrate uses it before Bullet
        // next refreshes it.
        r.updateInertiaTensor();
        if (!b.dynamic) {
            // A kinematic body's velocity comes from how its pose changes, so what it had as a
            // dynamic body is dropped.
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
        }
        addToWorld(b);
    }

    void rebuild(Body& b) {
        if (b.kind == Body::Kind::Rigid) {
            buildRigid(b);
        } else {
            buildFixed(b);
        }
    }

    // The nearest rigidbody up the hierarchy that is in the simulation.
    static Rigidbody* simulatedRigidbody(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            for (const auto& component : t->gameObject().components()) {
                auto* rb = dynamic_cast<Rigidbody*>(component.get());
                // A rigidbody without a body, for example one that is not registered, is passed
                // over and the search goes on upwards.
                if (rb && rb->body_) return rb;
            }
        }
        return nullptr;
    }

    static bool joinsRigidShape(const Collider& c) {
        // Triggers and meshes keep a body of their own even below a rigidbody: a trigger must not
        // push, and a triangle mesh cannot be part of a moving shape.
        return !c.isTrigger() && c.shape().kind != ColliderShape::Kind::Mesh;
    }

    void placeFixed(Collider& c, Rigidbody* rb) {
        Body& b = newBody(Body::Kind::Fixed);
        b.colliders.push_back(&c);
        // Links the body to the rigidbody above it, so that the two never pair up and events can
        // reach the rigidbody's object.
        b.rigidbody = rb;
        b.follow = &c.transform();
        c.body_ = &b;
        buildFixed(b);
    }

    void place(Collider& c) {
        Rigidbody* rb = simulatedRigidbody(c);
        if (rb && joinsRigidShape(c)) {
            Body& b = *rb->body_;
            b.colliders.push_back(&c);
            c.body_ = &b;
            // A rigid body's shape is rebuilt as a whole for each collider that joins, since mass
            // distribution and child offsets change with it.
            buildRigid(b);
        } else {
            placeFixed(c, rb);
        }
    }

    // Takes the collider out of its body; a rigid body is rebuilt unless `rebuildRigid`.
    void detach(Collider& c, bool rebuildRigid = true) {
        // Counted before anything else, so that an event delivery in progress notices the change
        // and looks its colliders up again.
        ++detaches;
        Body* b = c.body_;
        if (!b) return;
        c.body_ = nullptr;
        if (b->kind == Body::Kind::Rigid) {
            auto& list = b->colliders;
            list.erase(std::remove(list.begin(), list.end(), &c), list.end());
            if (rebuildRigid) buildRigid(*b);
        } else {
            // Its only collider is gone, so the whole body goes.
            destroyBody(*b);
        }
    }

    void forgetPairs(const Collider& c) {
        const uint64_t key = keyOf(c);
        // With its pairs gone, a removed collider causes no exit event on the next step. One that
        // comes back enters anew.
        std::erase_if(previous, [&](const Pair& p) { return p.lo == key || p.hi == key; });
    }

    // ---- Trigger pairs ----------------------------------------------------------------

    // Trigger pairs only need to know whether their shapes touch, so their convex shapes are
    // tested here, where they are in this step, instead of through Bullet's contact
    // manifolds: those cost more and keep stale points that hold a trigger entered after the
    // shapes have parted. Pairs with a mesh go the manifold way.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                             const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const Body* b0 = bodyOf(o0);
        const Body* b1 = bodyOf(o1);
        // Only trigger pairs the dispatcher would accept are tested here. The others, and those
        // testTrigger turns down, go to Bullet's default callback.
        if (b0 && b1 && (b0->trigger || b1->trigger) && d.needsCollision(o0, o1) &&
            static_cast<Dispatcher&>(d).owner.testTrigger(*b0, *o0, *b1, *o1)) {
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    // One convex shape of a body with its world pose and the collider it stands for.
    struct Part {
        Collider* collider;
        const btConvexShape* shape;
        btTransform pose;
    };

    // The convex shapes of a body where they are now; false if it has another kind.
    static bool partsOf(const Body& b, const btCollisionObject& o, std::vector<Part>& out) {
        const btCollisionShape* shape = o.getCollisionShape();
        const btTransform& pose = o.getWorldTransform();
        if (!b.compound) {
            // A triangle mesh is not convex, which sends the pair the manifold way.
            if (!shape->isConvex()) return false;
            out.push_back({b.colliders.front(), static_cast<const btConvexShape*>(shape), pose});
            return true;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (!child->isConvex()) return false;
            // The child's pose is relative to the body, so the body's pose is applied first.
            out.push_back({b.colliderAt(i), static_cast<const btConvexShape*>(child),
                           pose * compound->getChildTransform(i)});
        }
        return true;
    }

    // Whether a sphere around `centre` comes within the contact offset of the shape.
    static bool sphereTouches(const btVector3& centre, btScalar radius, const btConvexShape& shape,
                              const btTransform& pose, bool& known) {
        known = true;
        auto within = [&](const btVector3& closest, btScalar reach) {
            // Compared as squares, which saves a root. A sphere of radius 0.5 against one of
            // radius 1 touches up to 0.5 + 1 + 0.01 = 1.51 between centres.
            const btScalar limit = radius + reach + kContactOffset;
            return (centre - closest).length2() <= limit * limit;
        };
        switch (shape.getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                return within(pose.getOrigin(),
                              static_cast<const btSphereShape&>(shape).getRadius());
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                // A column of the basis is a local axis in world space, here the one the capsule
                // runs along.
                const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
                const btScalar half = capsule.getHalfHeight();
                // The closest point on the capsule's inner segment. With a half height of 1, a
                // centre 3 along the axis is clamped to 1, the end of the segment, and the radius
                // covers the cap.
                const btScalar along =
                    btClamped((centre - pose.getOrigin()).dot(axis), -half, half);
                return within(pose.getOrigin() + axis * along, capsule.getRadius());
            }
            case BOX_SHAPE_PROXYTYPE: {
                // Bullet's box is its inner box grown by the margin, so its edges are round.
                const auto& box = static_cast<const btBoxShape&>(shape);
                const btVector3 h = box.getHalfExtentsWithoutMargin();
                // In the box's own space, clamping each coordinate gives the closest point of the
                // inner box. A centre inside is its own closest point, so its distance is 0.
                const btVector3 local = pose.invXform(centre);
                const btVector3 closest(btClamped(local.x(), -h.x(), h.x()),
                                        btClamped(local.y(), -h.y(), h.y()),
                                        btClamped(local.z(), -h.z(), h.z()));
                return within(pose(closest), box.getMargin());
            }
            default:
                // Tells the caller that the false below is no answer and that another test must
                // decide.
                known = false;
                return false;
        }
    }

    static bool touching(const Part& x, const Part& y) {
        bool known = false;
        // A sphere on either side allows an exact and cheaper test, so both orders are tried
        // before the general search.
        if (x.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const auto& s = static_cast<const btSphereShape&>(*x.shape);
            const bool hit =
                sphereTouches(x.pose.getOrigin(), s.getRadius(), *y.shape, y.pose, known);
            if (known) return hit;
        }
        if (y.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const auto& s = static_cast<const btSphereShape&>(*y.shape);
            const bool hit =
                sphereTouches(y.pose.getOrigin(), s.getRadius(), *x.shape, x.pose, known);
            if (known) return hit;
        }
        // Other convex pairs: the distance of their inner shapes, less both margins. Inner
        // shapes that meet (or a search that cannot tell them apart) touch.
        btGjkEpaSolver2::sResults result;
        // The search starts in the direction from x to y. Coinciding origins give a zero vector,
        // which is no direction, so the X axis stands in.
        const btVector3 guess = y.pose.getOrigin() - x.pose.getOrigin();
        if (!btGjkEpaSolver2::Distance(x.shape, x.pose, y.shape, y.pose,
                                       guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, result)) {
            return true;
        }
        // Two boxes with margins of 0.04 whose inner shapes are 0.085 apart have a gap of 0.005,
        // which is within the contact offset and counts as touching.
        return result.distance - x.shape->getMargin() - y.shape->getMargin() <= kContactOffset;
    }

    // Records the touching colliders of a trigger pair; false leaves the pair to Bullet.
    bool testTrigger(const Body& b0, const btCollisionObject& o0, const Body& b1,
                     const btCollisionObject& o1) {
        // partsOf appends and may stop halfway, so leftovers from the last pair must go first.
        parts0.clear();
        parts1.clear();
        if (!partsOf(b0, o0, parts0) || !partsOf(b1, o1, parts1)) return false;
        for (const Part& x : parts0) {
            for (const Part& y : parts1) {
                if (!x.collider || !y.collider || !touching(x, y)) continue;
                const uint64_t kx = keyOf(*x.collider);
                const uint64_t ky = keyOf(*y.collider);
                // Lower key first, as in collectContacts, so that both lists can be merged in one
                // order.
                if (kx < ky) {
                    touches.push_back({kx, ky, x.collider, y.collider});
                } else {
                    touches.push_back({ky, kx, y.collider, x.collider});
                }
            }
        }
        // True also when nothing touches: the pair has been dealt with, and Bullet need not look
        // at it.
        return true;
    }
    std::vector<Part> parts0, parts1;

    // ---- Stepping ---------------------------------------------------------------------

    // Copies moved transforms to their bodies. `applyMoves`: kinematic moves go first.
    void syncTransforms(bool applyMoves) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Body& b = *bodies[i];
            Transform& t = *b.follow;
            // Applied to the transform itself, so that the comparison below picks the move up like
            // any other change. Queries pass false and leave pending moves for the next step.
            if (b.kind == Body::Kind::Rigid && applyMoves) {
                Rigidbody& rb = *b.rigidbody;
                if (rb.hasMovePosition_) t.setPosition(rb.movePosition_);
                if (rb.hasMoveRotation_) t.setRotation(rb.moveRotation_);
                rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
            }
            const Pose pose = worldPose(t);
            const Vec3 p = pose.position;
            const Quat q = pose.rotation;
            for (size_t k = 0; k < b.colliders.size(); ++k) {
                // Under a new parent the collider may belong to another rigidbody, so it is noted
                // here and placed again after the loop.
                if (b.colliders[k]->transform().parent() != b.parents[k]) {
                    reparented.push_back(b.colliders[k]);
                }
            }
            // Scale is baked into the shapes and the layer into Bullet's pairs, so a new pose is
            // not enough. The rebuild reads the pose as well, hence the `continue`.
            if (pose.scale != b.scale || t.gameObject().layer() != b.layer) {
                rebuild(b);
                continue;
            }
            // An exact comparison works because writeBack stores what the transform reads back
            // after a step; untouched objects are skipped here.
            if (p == b.position && q == b.rotation) continue;
            b.position = p;
            b.rotation = q;
            if (!b.object) continue;
            if (b.rigid) {
                const btTransform pose = toBullet(p, q);
                b.rigid->setWorldTransform(pose);
                // Kinematic bodies keep the old pose there, so Bullet derives their velocity.
                if (b.dynamic) b.rigid->setInterpolationWorldTransform(pose);
                // The inertia in world space turns with the body.
                b.rigid->updateInertiaTensor();
            } else {
                b.object->setWorldTransform(fixedPose(b));
            }
            // Only bodies that moved get a new broadphase box, which a query straight after this
            // relies on.
            if (b.inWorld) dynamics.updateSingleAabb(b.object.get());
        }
        if (reparented.empty()) return;
        for (Collider* c : reparented) {
            // Runs after the loop because detach can destroy a body and swap another into its
            // place, which would upset the walk above.
            detach(*c);
            place(*c);
        }
        reparented.clear();
    }

    // Turns the forces gathered since the last step into velocities before Bullet solves contacts.
    // Impulses and gravity are added first, then drag slows the sum, and frozen axes are zeroed
    // last.
    void integrate(float dt) {
        const btVector3 fall = toBullet(gravity * dt);
        for (auto& owned : bodies) {
            Body& b = *owned;
            if (!b.dynamic) continue;
            Rigidbody& rb = *b.rigidbody;
            btRigidBody& r = *b.rigid;
            // An impulse is divided by the mass, a velocity change is not: an impulse of 10 on a
            // mass of 2 adds 5 metres per second.
            btVector3 v = r.getLinearVelocity() + toBullet(rb.linearImpulse_ * (1.0f / rb.mass_) +
                                                           rb.linearVelocityChange_);
            if (rb.useGravity_) v += fall;
            // Dividing never reverses the motion, however large a positive drag is. With drag 1
            // and a step of 0.02, a speed of 10 becomes 10 / 1.02, about 9.80.
            v /= 1.0f + rb.drag_ * dt;
            v *= r.getLinearFactor();
            btVector3 w = r.getAngularVelocity() +
                          r.getInvInertiaTensorWorld() * toBullet(rb.angularImpulse_) +
                          toBullet(rb.angularVelocityChange_);
            w /= 1.0f + rb.angularDrag_ * dt;
            w *= r.getAngularFactor();
            r.setLinearVelocity(v);
            r.setAngularVelocity(w);
            // Used up by this step; without the reset the same push would act again on the next
            // one.
            rb.linearImpulse_ = rb.linearVelocityChange_ = Vec3::zero();
            rb.angularImpulse_ = rb.angularVelocityChange_ = Vec3::zero();
            // Taken before the solver changes it, so that collision events can report the speed of
            // impact and not the speed after the bounce.
            b.stepVelocity = fromBullet(v);
        }
    }

    void writeBack() {
        for (auto& owned : bodies) {
            Body& b = *owned;
            if (b.kind != Body::Kind::Rigid) continue;
            if (!b.dynamic) {
                // Bullet has worked this out from the distance between the old and the new pose.
                b.stepVelocity = fromBullet(b.rigid->getLinearVelocity());
                continue;
            }
            const btTransform& pose = b.rigid->getWorldTransform();
            const Vec3 p = fromBullet(pose.getOrigin());
            const Quat q = fromBullet(pose.getRotation());
            // A body at rest does not touch its transform.
            if (p == b.position && q == b.rotation) continue;
            Transform& t = *b.follow;
            t.setPosition(p);
            t.setRotation(q);
            // What the transform reads back, so the next sync sees no change.
            const Pose now = worldPose(t);
            // Under a parent, a pose set and read back can differ in the last digits. Storing the
            // value read back keeps that difference from looking like a move, while Bullet goes on
            // with its own exact pose.
            b.position = now.position;
            b.rotation = now.rotation;
        }
    }

    void stepVehicles(float dt);

    void step(float dt) {
        // The order of this function is fixed: poses and velocities must be in place before Bullet
        // runs, and events come last, when receivers may freely add or remove colliders.
        syncTransforms(true);
        integrate(dt);
        stepVehicles(dt);
        // Cleared just before the call below, during which nearCallback fills it.
        touches.clear();
        // Zero substeps make Bullet advance once by exactly dt, with no splitting and no
        // interpolation. The caller already supplies a fixed step.
        dynamics.stepSimulation(dt, 0, dt);
        writeBack();
        // Bullet computed the boxes before it moved the bodies.
        aabbsStale = true;
        collectContacts();
        findEvents();
        deliverEvents();
    }

    // ---- Contacts ---------------------------------------------------------------------

    void collectContacts() {
        raw.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const int points = manifold->getNumContacts();
            if (points == 0) continue;
            const Body* b0 = bodyOf(manifold->getBody0());
            const Body* b1 = bodyOf(manifold->getBody1());
            if (!b0 || !b1) continue;
            const Collider* last0 = nullptr;
            const Collider* last1 = nullptr;
            for (int i = 0; i < points; ++i) {
                const btManifoldPoint& pt = manifold->getContactPoint(i);
                // Bullet keeps points for shapes that are merely close; those further apart than
                // the offset do not count.
                if (pt.getDistance() > kContactOffset) continue;
                // For a compound the index is the child that was hit; for other bodies colliderAt
                // returns the first collider.
                Collider* c0 = b0->colliderAt(pt.m_index0);
                Collider* c1 = b1->colliderAt(pt.m_index1);
                if (!c0 || !c1) continue;
                // A trigger pair only needs to be seen once; its points are never read.
                const bool trigger = c0->isTrigger() || c1->isTrigger();
                if (trigger && c0 == last0 && c1 == last1) continue;
                last0 = c0;
                last1 = c1;
                const Vec3 point =
                    fromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                const Vec3 normal = fromBullet(pt.m_normalWorldOnB);  // from body 1 to body 0
                const uint64_t k0 = keyOf(*c0);
                const uint64_t k1 = keyOf(*c1);
                const auto order = static_cast<uint32_t>(raw.size());
                if (k0 < k1) {
                    raw.push_back({k0, k1, order, c0, c1, point, normal, pt.getDistance()});
                } else {
                    // The colliders swap places here, so the normal is negated to keep pointing
                    // from b towards a.
                    raw.push_back({k1, k0, order, c1, c0, point, -normal, pt.getDistance()});
                }
            }
        }
        // Brings the points of a pair together even if they came from different manifolds. The
        // last comparison makes the result the same on every run.
        std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
            if (x.lo != y.lo) return x.lo < y.lo;
            if (x.hi != y.hi) return x.hi < y.hi;
            return x.order < y.order;
        });
        current.clear();
        // Each run of equal keys becomes one pair. Keys (1,2), (1,2), (1,5) give a pair with begin
        // 0, count 2 and one with begin 2, count 1.
        for (size_t i = 0; i < raw.size();) {
            size_t j = i + 1;
            while (j < raw.size() && raw[j].lo == raw[i].lo && raw[j].hi == raw[i].hi) ++j;
            const RawContact& r = raw[i];
            const Body& ba = *r.a->body_;
            const Body& bb = *r.b->body_;
            const bool trigger = r.a->isTrigger() || r.b->isTrigger();
            // The rule of canInteract again, for solid pairs: without a dynamic side they raise no
            // events.
            if (trigger || ba.dynamic || bb.dynamic) {
                current.push_back({r.lo, r.hi, r.a, r.b, trigger, static_cast<uint32_t>(i),
                                   static_cast<uint32_t>(j - i)});
            }
            i = j;
        }
        if (touches.empty()) return;
        auto before = [](const auto& x, const auto& y) {
            return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
        };
        std::sort(touches.begin(), touches.end(), before);
        const size_t fromContacts = current.size();
        // Touches from the direct test carry no contact points, and trigger events do not need
        // them.
        for (const Touch& t : touches) current.push_back({t.lo, t.hi, t.a, t.b, true, 0, 0});
        // Both halves are sorted already, so a merge is enough. findEvents needs the whole list in
        // key order.
        std::inplace_merge(current.begin(),
                           current.begin() + static_cast<std::ptrdiff_t>(fromContacts),
                           current.end(), before);
    }

    // Walks the sorted pairs of this step and the last side by side. If the last step had A and B
    // and this one has B and C, the result is exit A, stay B, enter C.
    void findEvents() {
        events.clear();
        auto before = [](const Pair& x, const Pair& y) {
            return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
        };
        size_t i = 0, j = 0;
        while (i < current.size() || j < previous.size()) {
            if (j == previous.size() || (i < current.size() && before(current[i], previous[j]))) {
                events.push_back({current[i++], kEnter});
            } else if (i == current.size() || before(previous[j], current[i])) {
                Pair gone = previous[j++];
                // The old range points into a list that has since been refilled, so an exit event
                // carries no contacts.
                gone.count = 0;
                events.push_back({gone, kExit});
            } else if (current[i].trigger != previous[j].trigger) {
                // A collider that became a trigger, or stopped being one, ends the old kind of
                // event and starts the new kind within the same step.
                Pair gone = previous[j++];
                gone.count = 0;
                events.push_back({gone, kExit});
                events.push_back({current[i++], kEnter});
            } else {
                events.push_back({current[i++], kStay});
                ++j;
            }
        }
        // Done before delivery, so that forgetPairs, called when a receiver disables a collider,
        // removes the pair from the list the next step compares with.
        previous.swap(current);
    }

    static Collider* live(uint64_t key, Collider* expected) {
        // Looked up once: the table is a function-local static behind a call.
        static HandleTable& handles = HandleTable::instance();
        Object* o = handles.resolve(idOf(key));
        // The pointer is compared before it is followed: a destroyed collider's key no longer
        // resolves to it, so its memory is not read. A collider that exists but has left the
        // simulation fails on body_.
        return o == expected && expected->body_ ? expected : nullptr;
    }

    static Vec3 velocityOf(const Collider& c) {
        const Rigidbody* rb = c.body_->rigidbody;
        // Static colliders, and those whose rigidbody has left the simulation, count as standing
        // still.
        return rb && rb->body_ ? rb->body_->stepVelocity : Vec3::zero();
    }

    // Runs `fn` on every component of the collider's object, then of its rigidbody's object
    // when that is another one, that has the step; stops once either collider leaves the
    // simulation.
    template <class Fn>
    void toReceivers(Collider& self, uint64_t selfKey, Collider& other, uint64_t otherKey,
                     std::string_view step, uint32_t hook, Fn&& fn) {
        GameObject* objects[2] = {&self.gameObject(), nullptr};
        // The rigidbody's object is added only if it is another one, so that no component hears
        // the same event twice.
        if (const Rigidbody* rb = self.body_->rigidbody; rb && &rb->gameObject() != objects[0]) {
            objects[1] = &rb->gameObject();
        }
        // Callers have just checked both.
        uint64_t seen = detaches;
        for (GameObject* object : objects) {
            // The object's combined hook mask lets objects with no interest in this step be
            // skipped without visiting their components.
            if (!object || !(object->componentHooks() & hook)) continue;
            // Index loop: a receiver may add components.
            for (size_t i = 0; i < object->components().size(); ++i) {
                // Leaving the simulation always detaches, so only then look the pair up.
                if (detaches != seen) {
                    // A receiver has changed the simulation. If the pair is still there the count
                    // is taken over and delivery goes on; otherwise the remaining components hear
                    // nothing.
                    if (!live(selfKey, &self) || !live(otherKey, &other)) return;
                    seen = detaches;
                }
                Component& c = *object->components()[i];
                if (!(c.typeInfo().hooks & hook)) continue;
                Lifecycle::guarded(c, step, [&] { fn(c); });
            }
        }
    }

    void sendTrigger(Collider& self, uint64_t selfKey, Collider& other, uint64_t otherKey,
                     EventKind kind) {
        toReceivers(self, selfKey, other, otherKey, hookName(kind, true), hookBit(kind, true),
                    [&](Component& c) {
                        if (kind == kEnter) c.onTriggerEnter(other);
                        if (kind == kStay) c.onTriggerStay(other);
                        if (kind == kExit) c.onTriggerExit(other);
                    });
    }

    void sendCollision(Collider& self, uint64_t selfKey, Collider& other, uint64_t otherKey,
                       const Pair& pair, EventKind kind) {
        // Filled once for this side, then shown to each of its receivers; the other side gets its
        // own values in a second call.
        collision.gameObject = &other.gameObject();
        collision.collider = &other;
        collision.rigidbody = other.body_->rigidbody;
        // A receiver falling at (0, -5, 0) onto static ground gets (0, 5, 0).
        collision.relativeVelocity = velocityOf(other) - velocityOf(self);
        collision.contacts.clear();
        // Stored normals point towards a, so b's receivers get them turned round.
        const float sign = &self == pair.a ? 1.0f : -1.0f;
        for (uint32_t k = pair.begin; k < pair.begin + pair.count; ++k) {
            const RawContact& r = raw[k];
            collision.contacts.push_back({r.point, r.normal * sign, r.separation});
        }
        toReceivers(self, selfKey, other, otherKey, hookName(kind, false), hookBit(kind, false),
                    [&](Component& c) {
                        if (kind == kEnter) c.onCollisionEnter(collision);
                        if (kind == kStay) c.onCollisionStay(collision);
                        if (kind == kExit) c.onCollisionExit(collision);
                    });
    }

    void deliverEvents() {
        for (size_t e = 0; e < events.size(); ++e) {
            // A copy, so `p` refers to this local and not into the event list.
            const Event event = events[e];
            const Pair& p = event.pair;
            Collider* a = live(p.lo, p.a);
            Collider* b = live(p.hi, p.b);
            // Receivers of an earlier event may have disabled or destroyed either collider; the
            // pair is then dropped without a word.
            if (!a || !b) continue;
            if (p.trigger) {
                sendTrigger(*a, p.lo, *b, p.hi, event.kind);
                // The first side's receivers have just run, so both colliders are checked again
                // before the second side is told.
                if (live(p.lo, a) && live(p.hi, b)) sendTrigger(*b, p.hi, *a, p.lo, event.kind);
            } else {
                sendCollision(*a, p.lo, *b, p.hi, p, event.kind);
                if (live(p.lo, a) && live(p.hi, b)) {
                    sendCollision(*b, p.hi, *a, p.lo, p, event.kind);
                }
            }
        }
    }

    // ---- Queries ----------------------------------------------------------------------

    void prepareQueries() {
        // Objects moved since the last step are found where they are now, without waiting for the
        // next step.
        syncTransforms(false);
        // After a step even bodies the sync did not touch have old boxes, so they are all
        // refreshed, once for however many queries follow.
        if (aabbsStale) {
            dynamics.updateAabbs();
            aabbsStale = false;
        }
    }

    // Receives Bullet's ray hits and keeps either the nearest or, with `all` set, each one
    // reported.
    struct RayCollector final : btCollisionWorld::RayResultCallback {
        int mask;
        bool triggers;
        btVector3 from, to;
        float length;
        std::vector<RaycastHit>* all = nullptr;  // null: the nearest hit only
        RaycastHit nearest;
        bool found = false;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // Coarse test per body, which spares the exact ray test for bodies the ray cannot
            // meet. The layer is left to addSingleResult, since colliders of one body may lie on
            // different layers.
            const Body* b = bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return b && !b->colliders.empty() && (triggers || !b->trigger) &&
                   physics_detail::rayMeetsBox(from, to, *proxy);
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            const Body* b = bodyOf(r.m_collisionObject);
            int child = -1;
            // Bullet numbers a compound's primitive children here, with no shape part.
            if (b->compound && r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) {
                child = r.m_localShapeInfo->m_triangleIndex;
            }
            Collider* c = b->colliderAt(child);
            if (!c || !inMask(*c, mask) || (!triggers && c->isTrigger())) {
                // Returning the fraction unchanged rejects the hit and lets the ray go on to
                // whatever lies behind it.
                return m_closestHitFraction;
            }
            const btScalar f = r.m_hitFraction;
            // Bullet reports some normals in the object's own space; those are turned into world
            // space.
            const btVector3 n =
                normalInWorld
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            RaycastHit hit;
            hit.point = fromBullet(from.lerp(to, f));
            hit.normal = fromBullet(n).normalized();
            // The fraction runs from 0 to 1 over the ray: 0.25 of a ray of length 100 is a
            // distance of 25.
            hit.distance = f * length;
            hit.collider = c;
            hit.rigidbody = b->rigidbody;
            if (all) {
                all->push_back(hit);
                // The limit stays at the full length, so later and farther hits are still
                // reported. A mesh can appear more than once this way.
                return m_closestHitFraction;
            }
            if (!found || f < m_closestHitFraction) {
                nearest = hit;
                found = true;
                // Shortens the ray to this hit, so Bullet can skip anything farther away.
                m_closestHitFraction = f;
                m_collisionObject = r.m_collisionObject;
            }
            return m_closestHitFraction;
        }
    };

    bool castRay(Vec3 origin, Vec3 direction, float maxDistance, int mask, bool triggers,
                 RayCollector& collector) {
        const Vec3 dir = direction.normalized();
        // Written as a negation so that NaN is refused as well. A zero direction leads nowhere and
        // is refused too.
        if (dir == Vec3::zero() || !(maxDistance > 0)) return false;
        prepareQueries();
        collector.mask = mask;
        collector.triggers = triggers;
        collector.length = std::min(maxDistance, kMaxRayDistance);
        collector.from = toBullet(origin);
        collector.to = toBullet(origin + dir * collector.length);
        dynamics.rayTest(collector.from, collector.to, collector);
        // Says only that the ray was cast; whether it hit is for the collector to tell.
        return true;
    }

    // Gathers the colliders a probe sphere overlaps, with the distance of each contact from the
    // sphere's centre. One collider may be recorded several times.
    struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        float radius;
        int mask;
        bool triggers;
        std::vector<std::pair<float, Collider*>> found;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Body* b = bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return b && !b->colliders.empty() && (triggers || !b->trigger);
        }

        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            // A positive distance is a gap, so the shapes are near but do not overlap.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the probe on either side, and the collider's child index has to come
            // from the other one.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const Body* b = bodyOf((probeFirst ? w1 : w0)->getCollisionObject());
            if (!b) return 0;
            Collider* c = b->colliderAt(probeFirst ? index1 : index0);
            if (!c || !inMask(*c, mask) || (!triggers && c->isTrigger())) return 0;
            // The contact distance is negative by the depth of the overlap: radius 2 with a depth
            // of 0.5 puts the point 1.5 from the centre. Depths beyond the radius count as 0.
            found.emplace_back(std::max(0.0f, radius + cp.getDistance()), c);
            return 0;
        }
    };
};

void PhysicsWorld::Impl::stepVehicles(float dt) {
    // Without vehicles the refresh of all boxes is saved.
    if (vehicles.empty()) return;
    // Wheel rays must see this step's poses of moving bodies too.
    dynamics.updateAabbs();
    physics_detail::VehicleStep context{dynamics, *owner, dt};
    // Index loop: stepping a vehicle never adds or removes one, but stays safe if it did.
    for (size_t i = 0; i < vehicles.size(); ++i) vehicles[i]->simulate(context);
}

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Vehicles get the physics world through this pointer, so it is set before any can register.
    impl_->owner = this;
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) {
    // The world holds at most one simulation, created on first use. The step hook is registered
    // only on that path, so a later call cannot make it step twice.
    if (auto* physics = world.service<PhysicsWorld>()) return *physics;
    PhysicsWorld& physics = world.setService(std::make_unique<PhysicsWorld>());
    // The hook refers to both objects, so it must not run after either is gone.
    world.hooks().physicsStep.push_back(
        [&physics, &world] { physics.step(world.time().fixedDeltaTime()); });
    return physics;
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->gravity = gravity;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::error(kTag, "layer collision " + std::to_string(a) + " / " + std::to_string(b) +
                             ": layers are 0 to 31");
        return;
    }
    // Nothing to do if the layers already behave that way; the loop below is costly.
    if (impl_->layersCollide(a, b) == collide) return;
    // Called for both orders to keep the matrix symmetric: separating 3 and 5 clears bit 5 in row
    // 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        impl_->layerMatrix[x] =
            collide ? impl_->layerMatrix[x] | (1u << y) : impl_->layerMatrix[x] & ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Bullet keeps the pairs it has; re-adding every body filters them again.
    for (auto& body : impl_->bodies) {
        // Bodies without a shape, or left out for lack of room, are not pulled in here.
        if (!body->inWorld) continue;
        impl_->removeFromWorld(*body);
        impl_->addToWorld(*body);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return impl_->layersCollide(a, b);
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

void PhysicsWorld::step(float dt) {
    impl_->step(dt);
}

void PhysicsWorld::addCollider(Collider& collider) {
    // Registering twice has no effect.
    if (collider.physics_) return;
    collider.physics_ = this;
    impl_->place(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (!collider.physics_) return;
    impl_->detach(collider);
    // Colliders that leave for good drop their pairs; colliderChanged does not, so a resized
    // collider still touching its partner gets stay and not a second enter.
    impl_->forgetPairs(collider);
    collider.physics_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    // Taken out and placed again because a change may move it to another body: a collider that
    // becomes a trigger leaves the rigid shape for a body of its own.
    impl_->detach(collider);
    impl_->place(collider);
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    if (rb.physics_) return;
    rb.physics_ = this;
    Body& b = impl_->newBody(Body::Kind::Rigid);
    b.rigidbody = &rb;
    b.follow = &rb.transform();
    // Must be set before the search below, since simulatedRigidbody recognises only rigidbodies
    // that have a body.
    rb.body_ = &b;
    // Colliders below that now belong to this body leave their old ones first.
    std::vector<Collider*> joining;
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
        // Colliders under a nearer rigidbody in the simulation stay with that one, and those not
        // in the simulation are left alone.
        if (c->body_ && Impl::simulatedRigidbody(*c) == &rb) {
            impl_->detach(*c);
            joining.push_back(c);
        }
    }
    for (Collider* c : joining) {
        if (Impl::joinsRigidShape(*c)) {
            // Only collected here; the shape is built once after the loop and not again for each
            // collider.
            b.colliders.push_back(c);
            c->body_ = &b;
        } else {
            impl_->placeFixed(*c, &rb);
        }
    }
    impl_->buildRigid(b);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    if (!rb.physics_) return;
    // The colliders below lose their body without going through detach, so the count is raised by
    // hand for a delivery in progress.
    ++impl_->detaches;
    Body& b = *rb.body_;
    // Kept in the component, so that a rigidbody added again goes on at the same speed. Pushes not
    // yet applied are dropped.
    rb.velocity_ = fromBullet(b.rigid->getLinearVelocity());
    rb.angularVelocity_ = fromBullet(b.rigid->getAngularVelocity());
    rb.linearImpulse_ = rb.linearVelocityChange_ = Vec3::zero();
    rb.angularImpulse_ = rb.angularVelocityChange_ = Vec3::zero();
    // Cleared before the colliders are placed again, so that the search for a rigidbody passes
    // this one over.
    rb.body_ = nullptr;
    rb.physics_ = nullptr;
    // Copied because the body that holds the list is about to be destroyed.
    std::vector<Collider*> orphans = b.colliders;
    for (Collider* c : orphans) c->body_ = nullptr;
    b.colliders.clear();
    impl_->destroyBody(b);
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
        // Triggers and meshes have bodies of their own that still name this rigidbody, so they
        // must be placed again as well.
        if (c->body_ && c->body_->kind == Body::Kind::Fixed && c->body_->rigidbody == &rb) {
            impl_->detach(*c);
            orphans.push_back(c);
        }
    }
    // They stay in the simulation: static now, or with a rigidbody further up.
    for (Collider* c : orphans) impl_->place(*c);
}

void PhysicsWorld::rigidbodyChanged(Rigidbody& rb) {
    // The rigidbody must be in the simulation: its body is used without a check.
    impl_->buildRigid(*rb.body_);
}

void PhysicsWorld::addVehicle(RaycastVehicle& vehicle) {
    if (vehicle.physics_) return;
    vehicle.physics_ = this;
    impl_->vehicles.push_back(&vehicle);
}

void PhysicsWorld::removeVehicle(RaycastVehicle& vehicle) {
    if (vehicle.physics_ != this) return;
    // The vehicle lets go of the simulation first and then leaves the list that is stepped.
    vehicle.release();
    std::erase(impl_->vehicles, &vehicle);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           int mask, bool includeTriggers) {
    Impl::RayCollector collector;
    // `hit` is written only on success, so a miss leaves the caller's value as it was.
    if (!impl_->castRay(origin, direction, maxDistance, mask, includeTriggers, collector) ||
        !collector.found) {
        return false;
    }
    hit = collector.nearest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 int mask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    Impl::RayCollector collector;
    collector.all = &hits;
    impl_->castRay(origin, direction, maxDistance, mask, includeTriggers, collector);
    // Bullet reports hits in no useful order. Equal distances are settled by key, which keeps the
    // result repeatable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return keyOf(*a.collider) < keyOf(*b.collider);
    });
    return hits;
}

bool PhysicsWorld::linecast(Vec3 start, Vec3 end, RaycastHit& hit, int mask) {
    const float length = distance(start, end);
    // Two equal points have no direction between them and give no hit. The difference need not
    // have unit length, since castRay normalises it.
    return length > 0 && raycast(start, end - start, length, hit, mask);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int mask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    // Zero, negative and NaN radii give an empty list.
    if (!(radius > 0)) return out;
    impl_->prepareQueries();
    btSphereShape sphere(radius);
    // Lives on the stack and never enters the world; Bullet only tests it against the bodies
    // there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    Impl::OverlapCollector collector;
    collector.probe = &probe;
    collector.radius = radius;
    collector.mask = mask;
    collector.triggers = includeTriggers;
    impl_->dynamics.contactTest(&probe, collector);
    auto& found = collector.found;
    // Groups the contacts by collider, nearest first within each group, so that the `unique` below
    // keeps the nearest.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return keyOf(*a.second) < keyOf(*b.second);
        return a.first < b.first;
    });
    // The nearest point of each collider, then all of them by that distance.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const auto& a, const auto& b) { return a.second == b.second; }),
                found.end());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return keyOf(*a.second) < keyOf(*b.second);
    });
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// ---- Physics --------------------------------------------------------------------------------

bool Physics::raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int mask, bool includeTriggers) {
    // This and the calls below use the world's simulation, creating it if there is none yet. Note
    // that `hit` and `maxDistance` change places.
    return PhysicsWorld::of(world).raycast(origin, direction, maxDistance, hit, mask,
                                           includeTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(World& world, Vec3 origin, Vec3 direction,
                                            float maxDistance, int mask, bool includeTriggers) {
    return PhysicsWorld::of(world).raycastAll(origin, direction, maxDistance, mask,
                                              includeTriggers);
}

bool Physics::linecast(World& world, Vec3 start, Vec3 end, RaycastHit& hit, int mask) {
    return PhysicsWorld::of(world).linecast(start, end, hit, mask);
}

std::vector<Collider*> Physics::overlapSphere(World& world, Vec3 center, float radius, int mask,
                                              bool includeTriggers) {
    return PhysicsWorld::of(world).overlapSphere(center, radius, mask, includeTriggers);
}

}  // namespace engine
