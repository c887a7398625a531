/*
 * Moves trigger and solid shapes through each other and compares the reported enter, stay and exit
 * events with plain geometry. The first test drives one mover along x past a zone for a table of
 * shape pairs, and derives the expected event steps from the positions where the shapes overlap.
 * The second keeps forty sensing spheres circling and checks after every step what each one has
 * been told against the distances between them. Both use kinematic bodies, so the positions are
 * known exactly and no collision response disturbs them.
 */
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;

namespace {

// The mover ends at x = 4.55, well past the widest reach of 2.5, so each case sees both the enter
// and the exit.
constexpr int kSteps = 90;
// Mover positions along x, 0.1 m per step, halfway between round tenths so that no
// boundary below falls within 2 cm of one.
float moverX(int step) {
    return -4.45f + 0.1f * static_cast<float>(step);
}

// Where one part of the mover overlaps the zone: x from `low` to `high`.
struct Reach {
    // Must equal the name of the object that carries the collider, since events are looked up by
    // it.
    const char* part;
    // These are positions of the mover's origin, not of the part. A part at +0.3 that touches
    // within 1.5 gives -1.8 to 1.2.
    float low, high;
};

struct Case {
    const char* name;
    std::function<void(GameObject& zone)> zone;
    // Builds the mover's colliders on `mover` (which has a kinematic body) or its children.
    std::function<void(World&, GameObject& mover)> mover;
    // One entry for each part that should be reported. The number of entries is checked too, so an
    // unexpected part fails the case.
    std::vector<Reach> reach;
};

// Parenting the object to the mover makes its collider part of the mover's body, while events
// still carry the child's own name.
GameObject& part(World& w, GameObject& parent, const char* name, Vec3 local) {
    GameObject& o = w.createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

SphereCollider& sphere(GameObject& o, float radius, bool trigger) {
    auto& s = o.addComponent<SphereCollider>();
    s.setRadius(radius);
    s.setIsTrigger(trigger);
    return s;
}

// A capsule standing on its object's origin, as the enemy robots carry theirs.
void standingCapsule(GameObject& o, float radius, float height) {
    auto& c = o.addComponent<CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(height);
    // Raising the centre by half the height puts the capsule's lowest point at y = 0.
    c.setCenter({0, height / 2, 0});
}

// Keeps the names of what its object has been told it touches.
class TouchBook : public Component {
    MM_COMPONENT(TouchBook, Component)

  public:
    // Not owned. It has to be set before the first step, because the callbacks use it without a
    // check.
    std::set<std::string>* inside = nullptr;
    // Objects are remembered by name only, so names must be unique within a world.
    void onTriggerEnter(Collider& other) override { inside->insert(other.gameObject().name()); }
    void onTriggerStay(Collider& other) override {
        EXPECT_TRUE(inside->count(other.gameObject().name())) << "a stay without an enter";
    }
    void onTriggerExit(Collider& other) override { inside->erase(other.gameObject().name()); }
};

// How far along x two round shapes still touch when their centres stay `offset` apart sideways, by
// Pythagoras. For the standing capsule the combined radius is 1.9 + 0.6 = 2.5 and its lower cap
// sits 0.6 up, giving about 2.43. The offset must not exceed the distance, or the root is NaN.
float hypotReach(float distance, float offset) {
    return std::sqrt(distance * distance - offset * offset);
}

}  // namespace

// Triggers touch exactly where their shapes meet, for every pair of shapes, whether the
// shapes sit on the body's own object, on children or off its centre.
TEST(TriggerOverlapTest, EnterStayAndExitFollowTheShapes) {
    // A box's edges are rounded by its 4 cm collision margin.
    const float turnedBox = 0.96f * std::sqrt(2.0f) + 0.04f;
    const Case cases[] = {
        {"sphere in a sensing sphere",
         [](GameObject& z) { sphere(z, 1, true); },
         [](World&, GameObject& m) { sphere(m, 0.5f, true); },
         {{"mover", -1.5f, 1.5f}}},
        {"sensing sphere over a solid sphere",
         [](GameObject& z) { sphere(z, 1, false); },
         [](World&, GameObject& m) { sphere(m, 0.5f, true); },
         {{"mover", -1.5f, 1.5f}}},
        {"sensing sphere across a capsule",
         [](GameObject& z) {
             auto& c = z.addComponent<CapsuleCollider>();
             // The capsule lies along z, across the path, so its length does not matter and the
             // reach is 0.4 + 0.5.
             c.setDirection(2);
             c.setRadius(0.4f);
             c.setHeight(4);
         },
         [](World&, GameObject& m) { sphere(m, 0.5f, true); },
         {{"mover", -0.9f, 0.9f}}},
        {"sensing sphere past a turned box",
         [](GameObject& z) {
             // Turned by 45 degrees, the box points a corner at the mover. The corner reaches
             // about 1.40 from the centre, and the sphere adds its 0.5.
             z.transform().setRotation(Quat::euler(0, 45, 0));
             z.addComponent<BoxCollider>().setSize({2, 2, 2});
         },
         [](World&, GameObject& m) { sphere(m, 0.5f, true); },
         {{"mover", -turnedBox - 0.5f, turnedBox + 0.5f}}},
        {"sensing sphere past a scaled box",
         [](GameObject& z) {
             // The scale stretches the unit box to a half width of 1.5 along the path. With the
             // sphere's 0.5 that makes 2.0, so ignoring the scale would give 1.0.
             z.transform().setLocalScale({3, 1, 1});
             z.addComponent<BoxCollider>();
         },
         [](World&, GameObject& m) { sphere(m, 0.5f, true); },
         {{"mover", -2.0f, 2.0f}}},
        {"solid ball through a trigger box",
         [](GameObject& z) {
             auto& box = z.addComponent<BoxCollider>();
             box.setSize({2, 2, 2});
             box.setIsTrigger(true);
         },
         [](World&, GameObject& m) { sphere(m, 0.5f, false); },
         {{"mover", -1.5f, 1.5f}}},
        {"standing capsule into a sensing sphere",
         [](GameObject& z) { sphere(z, 1.9f, true); },
         [](World&, GameObject& m) { standingCapsule(m, 0.6f, 2.2f); },
         {{"mover", -hypotReach(2.5f, 0.6f), hypotReach(2.5f, 0.6f)}}},
        {"capsule trigger past a box",
         [](GameObject& z) {
             z.addComponent<BoxCollider>().setSize({2, 2, 2});
         },
         [](World&, GameObject& m) {
             auto& c = m.addComponent<CapsuleCollider>();
             // The capsule lies along the path and its height includes the caps, so it reaches 1 m
             // ahead, plus 1 m for the box.
             c.setDirection(0);
             c.setRadius(0.3f);
             c.setHeight(2);
             c.setIsTrigger(true);
         },
         {{"mover", -2.0f, 2.0f}}},
        {"sensing sphere on a child, off the body's centre",
         [](GameObject& z) { sphere(z, 1, false); },
         [](World& w, GameObject& m) {
             sphere(part(w, m, "eye", {0.3f, 0, 0}), 0.5f, true);
         },
         {{"eye", -1.8f, 1.2f}}},
        {"one body of two parts through a sensing sphere",
         [](GameObject& z) { sphere(z, 1, true); },
         [](World& w, GameObject& m) {
             // Both parts belong to one body but must enter and leave separately. The front box
             // touches within 1.5 of the zone and sits at +1, hence -2.5 to 0.5. The back sphere
             // mirrors that.
             part(w, m, "front", {1, 0, 0}).addComponent<BoxCollider>();
             sphere(part(w, m, "back", {-1, 0, 0}), 0.5f, false);
         },
         {{"front", -2.5f, 0.5f}, {"back", -0.5f, 2.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        PhysicsWorld& physics = PhysicsWorld::of(w);
        std::vector<std::string> lines;
        GameObject& zone = w.createObject("zone");
        c.zone(zone);
        zone.addComponent<ContactLog>(&lines, "zone");
        GameObject& mover = w.createObject("mover");
        // Placed at the start of the path before the body and colliders exist, so that nothing
        // begins inside the zone at the origin.
        mover.transform().setPosition({moverX(0), 0, 0});
        auto& rb = mover.addComponent<Rigidbody>();
        rb.setIsKinematic(true);
        rb.setUseGravity(false);
        c.mover(w, mover);

        // Per part: the steps of its enter and exit, and how many stays came between.
        struct Seen {
            // A step of -1 means that the event never came. `other` counts lines that are no
            // trigger event at all, such as a collision report.
            int enter = -1, exit = -1, stays = 0, other = 0;
        };
        std::map<std::string, Seen> seen;
        for (int step = 1; step <= kSteps; ++step) {
            rb.movePosition({moverX(step), 0, 0});
            // Cleared before each step so that the lines read afterwards all belong to this step.
            lines.clear();
            physics.step(0.02f);
            for (const std::string& line : lines) {
                // A line has the form "zone.triggerEnter:mover", with the event before the first
                // colon and the touching part after it.
                const std::string what = line.substr(0, line.find(':'));
                Seen& s = seen[line.substr(line.find(':') + 1)];
                if (what == "zone.triggerEnter") {
                    s.enter = step;
                } else if (what == "zone.triggerExit") {
                    s.exit = step;
                } else if (what == "zone.triggerStay") {
                    ++s.stays;
                } else {
                    ++s.other;
                }
            }
        }
        ASSERT_EQ(seen.size(), c.reach.size());
        for (const Reach& r : c.reach) {
            SCOPED_TRACE(r.part);
            // Worked out from positions alone. For a reach of -1.5 to 1.5 the first step inside is
            // 30 (x = -1.45) and the last is 59 (x = 1.45).
            int first = -1, last = -1;
            for (int step = 1; step <= kSteps; ++step) {
                if (moverX(step) < r.low || moverX(step) > r.high) continue;
                if (first < 0) first = step;
                last = step;
            }
            const Seen& s = seen[r.part];
            EXPECT_EQ(s.enter, first);
            // The exit comes in the first step outside. The enter step brings no stay of its own,
            // so steps 30 to 59 give 29 stays and an exit at 60.
            EXPECT_EQ(s.exit, last + 1);
            EXPECT_EQ(s.stays, last - first);
            EXPECT_EQ(s.other, 0);
        }
    }
}

// Many sensing spheres on crossing circles: in every step each pair that touches has
// entered (or stays) and each pair that does not has had its exit, however many move.
TEST(TriggerOverlapTest, EveryTouchingPairIsKnownInEveryStepWhileManyMove) {
    constexpr int kMovers = 40;
    constexpr float kEdgeSlack = 1e-3f;  // no verdict this close to touching
    World w;
    PhysicsWorld& physics = PhysicsWorld::of(w);
    struct Mover {
        Rigidbody* body;
        float radius, ring, speed, phase;
        std::set<std::string> inside;  // what it has been told it touches (by name)
        // Depends on the step alone, so the check below can work out where each mover is without
        // asking the physics world.
        Vec3 at(int step) const {
            const float a = phase + speed * 0.02f * static_cast<float>(step);
            return {ring * std::cos(a), 0, ring * std::sin(a) * 0.6f};
        }
    };
    // Sized once and never resized, because each TouchBook keeps a pointer to the `inside` set of
    // its element.
    std::vector<Mover> movers(kMovers);
    for (int i = 0; i < kMovers; ++i) {
        Mover& m = movers[i];
        // The different cycle lengths for radius, ring and speed mix the combinations, and odd and
        // even movers circle in opposite directions so that they keep meeting.
        m.radius = 0.5f + 0.05f * static_cast<float>(i % 7);
        m.ring = 3.0f + 0.7f * static_cast<float>(i % 11);
        m.speed = (i % 2 ? 1.0f : -1.3f) * (0.8f + 0.1f * static_cast<float>(i % 5));
        m.phase = 0.4f * static_cast<float>(i);
        GameObject& o = w.createObject("m" + std::to_string(i));
        o.transform().setPosition(m.at(0));
        sphere(o, m.radius, true);
        m.body = &o.addComponent<Rigidbody>();
        m.body->setIsKinematic(true);
        o.addComponent<TouchBook>().inside = &m.inside;
    }
    int touchingSeen = 0;
    for (int step = 1; step <= 200; ++step) {
        for (Mover& m : movers) m.body->movePosition(m.at(step));
        physics.step(0.02f);
        for (int i = 0; i < kMovers; ++i) {
            // Both orders of a pair are checked, since each side gets its own callbacks and keeps
            // its own set.
            for (int j = 0; j < kMovers; ++j) {
                if (i == j) continue;
                const float gap = distance(movers[i].at(step), movers[j].at(step)) -
                                  movers[i].radius - movers[j].radius;
                // Contact is reported up to a gap of 1 cm rather than at exactly 0. Pairs within a
                // millimetre of that limit are skipped, as rounding could decide them either way.
                if (std::abs(gap - 0.01f) < kEdgeSlack) continue;
                const bool told = movers[i].inside.count("m" + std::to_string(j)) > 0;
                ASSERT_EQ(told, gap <= 0.01f) << "step " << step << ": m" << i << " and m" << j;
                touchingSeen += told ? 1 : 0;
            }
        }
    }
    EXPECT_GT(touchingSeen, 1000) << "the movers must meet often for this to mean anything";
}
