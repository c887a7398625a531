/*
 * Turns level data into world objects in two steps. registerEnemyTemplates stores a builder under
 * each template name, and addLevelGeometry later lays out one level and instantiates its vehicles
 * and barrels by those names, so the templates have to be registered first. The level's place
 * among its siblings picks its theme and seeds its scenery, which makes a level look the same each
 * time it is built. Enemy builders create their components first and then join them by plain
 * pointers, while bullets, blasts and wrecks are passed on only as template names.
 */
#include "content/LevelContent.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "content/SceneKit.h"
#include "game/enemies/CarDamageAi.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/DamageManager_Car.h"
#include "game/enemies/DamageManager_Robot.h"
#include "game/enemies/DamageManager_TrafficCar.h"
#include "game/enemies/DestroyBlastEnemies.h"
#include "game/enemies/EnemyCarAI.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyMissileObject.h"
#include "game/enemies/EnemyMissileObject_1.h"
#include "game/enemies/EnemyRobotMover.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/forms/DestroyAfterSpecificTime.h"
#include "game/forms/DestroyDelayed.h"
#include "game/forms/ShakeObject.h"
#include "game/forms/WeatherFeels.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/packages/EffectProjectile.h"
#include "platform/packages/LookAtTarget.h"
#include "platform/packages/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneryBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

// Adds only a renderer, with no collider and no navigation source, so bodies and agents pass
// through it. The returned object lets the caller scale it or set a texture afterwards.
GameObject& decoration(GameObject& parent, std::string name, const char* mesh, Vec3 at,
                       float heading, engine::Color color) {
    GameObject& o = kit::object(parent, std::move(name), at);
    o.transform().setLocalEulerAngles({0, heading, 0});
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    return o;
}

// The size is applied as the scale in the strip's own axes before the heading turns it: width on
// x, length on z. A heading of 90 therefore lays the same width and length along the world's x
// axis. It casts no shadow because it lies almost flush with the ground.
void strip(GameObject& parent, std::string name, Vec3 centre, Vec3 size, float heading,
           engine::Color color, const char* texture) {
    GameObject& o = decoration(parent, std::move(name), "plane", centre, heading, color);
    o.transform().setLocalScale(size);
    auto* look = o.getComponent<engine::MeshRenderer>();
    look->texture = texture;
    look->castShadows = false;
}

namespace {

// Times are in seconds. kWreckLifetime also times the camel, so changing it affects more than
// wrecks.
constexpr float kBulletLifetime = 3;
constexpr float kEffectLifetime = 2;
constexpr float kWreckLifetime = 12;
constexpr float kWreckShakeTime = 0.4f;
constexpr float kWreckShake = 0.04f;

// The centre is the middle of the box, so its top is at centre.y + size.y / 2: the ground, 1 high
// and centred at -0.5, has its surface at exactly 0. The collider and the navigation source both
// take the size directly, so the object itself must keep a scale of 1. addLevelGeometry reaches
// the look as child 0, so "Model" must stay the first child.
GameObject& block(GameObject& parent, std::string name, Vec3 centre, Vec3 size, bool walkable,
                  engine::Color color, const char* texture) {
    GameObject& o = kit::object(parent, std::move(name), centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
    auto& source = o.addComponent<engine::NavMeshSource>();
    source.size = size;
    source.walkable = walkable;
    // The look is a scaled child so the collider keeps its own size.
    GameObject& model = kit::object(o, "Model", {});
    model.transform().setLocalScale(size);
    auto& look = model.addComponent<engine::MeshRenderer>();
    look.mesh = "box";
    look.color = color;
    look.texture = texture;
    return o;
}

// Degrees per second the sky turns: a clear sky slowly, a cloudy one faster.
constexpr float kSkyDrift = 0.3f;
// Added in proportion to the cover: a cover of 0.12 gives 0.3 + 0.12 = 0.42 degrees per second,
// and 0.85 gives 1.15.
constexpr float kSkyDriftPerCover = 1.0f;

// How a level looks: its sky and light, and the colours and plants of its ground.
struct Theme {
    const char* name;
    engine::Color skyZenith, skyHorizon, sunColor;
    Vec3 sunDirection;
    float ambient, cloudCover, fogDensity;
    engine::Color ground;
    const char* groundTexture;
    std::vector<engine::Color> walls;
    engine::Color road, pavement, foliage;
    const char* plant;  // the model of the level's trees
};

// The list is built on the first call and then lives until the program ends, so references to its
// themes stay valid. addLevelGeometry depends on that when it keeps one for scenery built later.
// Each theme needs at least one wall colour, because the fences take the first and the buildings
// take a remainder by the number of walls.
const std::vector<Theme>& themes() {
    using C = engine::Color;
    // Values are matched to Theme's fields by position, so a field added or moved there must be
    // added or moved in each entry here. Several neighbours share a type, and the compiler would
    // accept two of them swapped.
    static const std::vector<Theme> kThemes{
        {"City day",
         C{0.22f, 0.45f, 0.85f, 1},
         C{0.72f, 0.83f, 0.95f, 1},
         C{1, 0.96f, 0.88f, 1},
         Vec3{-0.35f, -1.0f, 0.45f},
         0.4f,
         0.4f,
         0.004f,
         C{0.34f, 0.5f, 0.26f, 1},
         "grass",
         {C{0.72f, 0.68f, 0.6f, 1}, C{0.55f, 0.58f, 0.64f, 1}, C{0.7f, 0.5f, 0.4f, 1}},
         C{0.2f, 0.2f, 0.22f, 1},
         C{0.62f, 0.6f, 0.58f, 1},
         C{1, 1, 1, 1},
         "tree"},
        {"Desert",
         C{0.3f, 0.52f, 0.86f, 1},
         C{0.9f, 0.84f, 0.7f, 1},
         C{1, 0.93f, 0.78f, 1},
         Vec3{0.5f, -1.0f, 0.2f},
         0.45f,
         0.12f,
         0.005f,
         C{0.78f, 0.64f, 0.42f, 1},
         "grass",
         {C{0.85f, 0.72f, 0.52f, 1}, C{0.78f, 0.6f, 0.45f, 1}, C{0.9f, 0.82f, 0.66f, 1}},
         C{0.3f, 0.27f, 0.24f, 1},
         C{0.76f, 0.68f, 0.55f, 1},
         C{1, 1, 1, 1},
         "cactus"},
        {"Snow",
         C{0.45f, 0.58f, 0.78f, 1},
         C{0.86f, 0.9f, 0.95f, 1},
         C{0.95f, 0.97f, 1, 1},
         Vec3{-0.6f, -0.7f, -0.3f},
         0.55f,
         0.75f,
         0.008f,
         C{0.9f, 0.93f, 0.97f, 1},
         "grass",
         {C{0.5f, 0.32f, 0.28f, 1}, C{0.62f, 0.64f, 0.68f, 1}, C{0.45f, 0.5f, 0.58f, 1}},
         C{0.28f, 0.29f, 0.32f, 1},
         C{0.8f, 0.82f, 0.86f, 1},
         C{0.75f, 0.9f, 0.85f, 1},
         "pine"},
        {"Dusk",
         C{0.16f, 0.2f, 0.45f, 1},
         C{0.98f, 0.6f, 0.38f, 1},
         C{1, 0.62f, 0.36f, 1},
         Vec3{0.85f, -0.32f, -0.4f},
         0.42f,
         0.5f,
         0.006f,
         C{0.3f, 0.4f, 0.24f, 1},
         "grass",
         {C{0.6f, 0.52f, 0.5f, 1}, C{0.45f, 0.45f, 0.55f, 1}, C{0.66f, 0.56f, 0.44f, 1}},
         C{0.18f, 0.18f, 0.2f, 1},
         C{0.5f, 0.48f, 0.48f, 1},
         C{0.9f, 0.75f, 0.6f, 1},
         "tree"},
        {"Industrial",
         C{0.42f, 0.46f, 0.5f, 1},
         C{0.7f, 0.7f, 0.66f, 1},
         C{0.95f, 0.9f, 0.8f, 1},
         Vec3{-0.2f, -1.0f, -0.55f},
         0.5f,
         0.85f,
         0.007f,
         C{0.46f, 0.44f, 0.4f, 1},
         "pavement",
         {C{0.55f, 0.35f, 0.25f, 1}, C{0.5f, 0.52f, 0.5f, 1}, C{0.62f, 0.6f, 0.5f, 1}},
         C{0.22f, 0.22f, 0.22f, 1},
         C{0.52f, 0.5f, 0.48f, 1},
         C{0.7f, 0.75f, 0.6f, 1},
         "pine"}};
    return kThemes;
}

// The theme of level index i: consecutive levels never share one, and each layout comes
// round in every theme.
const Theme& themeOf(int levelIndex) {
    // Adding levelIndex / n shifts the order by one on each pass. With five themes, levels 0 to 4
    // take themes 0 to 4, level 5 takes (5 + 1) % 5 = 1, level 9 takes 0 and level 10 takes (10 +
    // 2) % 5 = 2. The index must not be negative, or the remainder could be negative and become a
    // huge subscript.
    const int n = static_cast<int>(themes().size());
    return themes()[static_cast<size_t>((levelIndex + levelIndex / n) % n)];
}

// Copies the theme's values into the component, so later changes to the component do not reach the
// shared theme.
void addEnvironment(GameObject& levelRoot, const Theme& theme) {
    auto& e = levelRoot.addComponent<engine::Environment>();
    e.skyZenith = theme.skyZenith;
    e.skyHorizon = theme.skyHorizon;
    // Below the horizon the sky takes the ground's colour, so the view past the ground's edge
    // carries on in the same tone.
    e.skyBelow = theme.ground;
    e.sunColor = theme.sunColor;
    e.sunDirection = theme.sunDirection;
    e.ambient = theme.ambient;
    e.cloudCover = theme.cloudCover;
    e.fogDensity = theme.fogDensity;
    // The theme's weather: its clouds drift across the sky, the faster the more they cover.
    levelRoot.addComponent<game::WeatherFeels>().SkyMoveSpeedMultiplier =
        kSkyDrift + kSkyDriftPerCover * theme.cloudCover;
}

// Grows each footprint by the margin on all four sides and tests the point against it; buildings
// count as unrotated and their height is ignored. The comparison is strict: for a building 10 wide
// at x = 0 and a margin of 1, x = 5.9 overlaps and x = 6 does not. With no buildings the answer is
// false.
bool overlapsBuilding(const LayoutData& layout, float x, float z, float margin) {
    for (const BuildingData& b : layout.buildings) {
        if (std::abs(x - b.x) < b.width / 2 + margin && std::abs(z - b.z) < b.depth / 2 + margin)
            return true;
    }
    return false;
}

// The offset across the level of a straight road along one axis that keeps clear of the
// buildings (the one nearest the middle among the clearest).
float roadOffset(const LayoutData& layout, bool alongZ, float halfWidth) {
    // Candidates run outwards from the middle: 0, 2, -2, 4, -4 and so on to 60 and -60. The road
    // spans the whole level, so only the buildings' extent across it matters. For one building 20
    // wide at 0 and a halfWidth of 7.5, offsets under 17.5 hit, so the result is 18.
    float best = 0;
    // Larger than any real count, so offset 0 is accepted first and is the answer when there are
    // no buildings.
    int bestHits = 1 << 30;
    for (int step = 0; step <= 30; ++step) {
        for (float sign : {1.0f, -1.0f}) {
            const float offset = sign * static_cast<float>(step) * 2.0f;
            int hits = 0;
            for (const BuildingData& b : layout.buildings) {
                const float centre = alongZ ? b.x : b.z;
                const float half = (alongZ ? b.width : b.depth) / 2;
                if (std::abs(offset - centre) < half + halfWidth) ++hits;
            }
            // Strictly fewer, so an equal candidate further out never replaces a nearer one, and
            // the positive side wins a tie. If no offset is clear, the one with the fewest hits is
            // returned and the road still crosses a footprint.
            if (hits < bestHits) {
                bestHits = hits;
                best = offset;
            }
        }
    }
    return best;
}

void addStreets(GameObject& levelRoot, const LayoutData& layout, const Theme& theme) {
    constexpr float kRoadWidth = 9;
    constexpr float kPavementWidth = 3;
    constexpr float kLampSpacing = 24;
    constexpr float kClearStart = 20;
    // Half the full street, pavements included: 4.5 + 3 = 7.5. Passing only the road's half width
    // would let a pavement run into a building that the road itself clears.
    const float half = kRoadWidth / 2 + kPavementWidth;
    for (bool alongZ : {true, false}) {
        const float offset = roadOffset(layout, alongZ, half);
        const float length = alongZ ? layout.groundDepth : layout.groundWidth;
        const float heading = alongZ ? 0.0f : 90.0f;
        // Maps street coordinates to the level: "across" is measured from the street's centre line
        // and "along" from the level's middle. The code below can then treat both directions
        // alike.
        auto at = [&](float across, float along, float y) {
            return alongZ ? Vec3{offset + across, y, along} : Vec3{along, y, offset + across};
        };
        // The second road is laid a little higher so it shows where the two cross.
        const float lift = alongZ ? 0.0f : 0.004f;
        // The heights keep overlapping strips apart where the streets cross: pavements at 0.01 and
        // 0.014, roads at 0.02 and 0.024. Both roads therefore cover both pavements, and no two
        // surfaces share a plane and flicker. Keep the lift smaller than the step of 0.01 between
        // pavement and road.
        strip(levelRoot, alongZ ? "Road NS" : "Road EW", at(0, 0, 0.02f + lift),
              {kRoadWidth, 1, length}, heading, theme.road, "road");
        for (float side : {-1.0f, 1.0f}) {
            // The pavement's centre line is at 6 on either side, so its 3 metres run from 4.5, the
            // road's edge, to 7.5.
            const float across = side * (kRoadWidth + kPavementWidth) / 2;
            strip(levelRoot, alongZ ? "Pavement NS" : "Pavement EW", at(across, 0, 0.01f + lift),
                  {kPavementWidth, 1, length}, heading, theme.pavement, "pavement");
            // Restarts for each pavement, so lamp names repeat within a level and cannot serve to
            // find one particular lamp.
            int n = 0;
            for (float along = -length / 2 + 10; along < length / 2 - 10; along += kLampSpacing) {
                // Lamps stand 0.8 beyond the road's edge, on the pavement. The shift of 6 goes
                // opposite ways on the two sides, so the rows are 12 apart, half the spacing, and
                // the lamps alternate along the street. The height is 0, so the magnitude tested
                // below is the plain ground distance from the level's middle.
                const Vec3 p = at(side * (kRoadWidth / 2 + 0.8f), along + side * 6, 0);
                // None where the player starts, whose camera would look through it.
                if (overlapsBuilding(layout, p.x, p.z, 1) || p.magnitude() < kClearStart) continue;
                decoration(levelRoot, "Lamp " + std::to_string(++n), "lamp_post", p,
                           heading + (side > 0 ? -90.0f : 90.0f));
            }
        }
    }
}

// Trees and fences around the edge of the play area, crates by the buildings: looks
// only, with nothing to collide with, so they never change a fight.
void addScenery(GameObject& levelRoot, const LayoutData& layout, const Theme& theme, int seed) {
    auto hash = [&](int i, int channel) {
        // Unsigned, so the products wrap instead of overflowing.
        uint32_t h = static_cast<uint32_t>(i) * 73856093u ^
                     static_cast<uint32_t>(channel) * 19349663u ^
                     static_cast<uint32_t>(seed) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        // Keeps 16 bits and scales them to 0 to 1 with both ends included, so a result of exactly
        // 1 is possible and must not be used directly as a share of an array's size.
        return static_cast<float>(h & 0xFFFF) / 65535.0f;
    };
    const float hw = layout.groundWidth / 2;
    const float hd = layout.groundDepth / 2;
    int trees = 0;
    // At most 90 tries for at most 44 trees. A rejected spot is skipped and not moved, so a small
    // or crowded level simply gets fewer trees.
    for (int i = 0; i < 90 && trees < 44; ++i) {
        // A band from about 45 m out to the ground's edge.
        const float a = 6.2831853f * hash(i, 0);
        // From 0.55 to 0.95 of the way to the edge, so no trunk stands on the border. On a ground
        // 200 wide, a tree straight along x lies between 55 and 95.
        const float r = 0.55f + 0.4f * hash(i, 1);
        const Vec3 p{std::cos(a) * hw * r, 0, std::sin(a) * hd * r};
        // Rejects a tree only when both coordinates are under 45, which clears a square: a tree at
        // x = 60, z = 0 stays.
        if (std::abs(p.x) < 45 && std::abs(p.z) < 45) continue;
        if (overlapsBuilding(layout, p.x, p.z, 3)) continue;
        const float scale = 0.8f + 0.5f * hash(i, 2);
        GameObject& tree = decoration(levelRoot, "Tree " + std::to_string(++trees), theme.plant, p,
                                      360 * hash(i, 3), theme.foliage);
        tree.transform().setLocalScale(Vec3::one() * scale);
    }
    int fences = 0;
    for (float side : {-1.0f, 1.0f}) {
        // Two rows, each 6 inside an edge in z, with a panel every 4 metres; the edges in x get
        // none.
        for (float x = -hw + 12; x < hw - 12; x += 4) {
            // Leaves out roughly a third of the panels. Each row has its own channel, so their
            // gaps do not line up.
            if (hash(static_cast<int>(x), side > 0 ? 7 : 8) < 0.35f) continue;
            decoration(levelRoot, "Fence " + std::to_string(++fences), "fence",
                       {x, 0, side * (hd - 6)}, 0, theme.walls.front());
        }
    }
    int crates = 0;
    for (const BuildingData& b : layout.buildings) {
        for (int k = 0; k < 2; ++k) {
            // From -0.5 to 0.5, then taken times 0.8 of the depth below, which keeps a crate
            // within the length of its wall. The first crate stands 1.2 outside the +x wall and
            // the second outside the -x wall.
            const float t = hash(crates, 9) - 0.5f;
            const Vec3 p{b.x + (k ? -1 : 1) * (b.width / 2 + 1.2f), 0, b.z + t * b.depth * 0.8f};
            // Counted between the two hashes on purpose to be minded: the position uses the old
            // count and the turn the new one. Moving this line changes where the crates stand in
            // existing levels.
            ++crates;
            decoration(levelRoot, "Crate " + std::to_string(crates), "crate", p,
                       90 * hash(crates, 10));
        }
    }
}

// An enemy's sight or firing range: a trigger sphere on a child object of the sensing layer,
// which meets neither itself nor enemies' bodies, so no enemy's volume pairs with another
// enemy. It is untagged: it is not the enemy's body, and what it meets still reports to the
// enemy.
void sensingVolume(GameObject& root, float radius) {
    // These settings belong to the physics world and not to this enemy. They are made again for
    // each enemy with the same result, so it does not matter which one is built first.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(root.world());
    physics.setLayerCollision(kSensingLayer, kSensingLayer, false);
    physics.setLayerCollision(kSensingLayer, kEnemyLayer, false);
    GameObject& o = kit::object(root, "Sensing", {});
    o.setLayer(kSensingLayer);
    auto& sphere = o.addComponent<engine::SphereCollider>();
    sphere.setIsTrigger(true);
    sphere.setRadius(radius);
}

}  // namespace

// The root must already have its final place under its parent, because that place picks both the
// theme and the scenery seed; reordering the levels changes their look. Colliders, navigation
// sources and props are made during this call, while streets and plants wait for the
// SceneryBuilder. With enemyCars false, only the layout's enemy cars are left out.
void addLevelGeometry(GameObject& levelRoot, const LayoutData& layout, bool enemyCars) {
    // Level roots stand in order under their parent, so a root's place is its level index.
    const int levelIndex = levelRoot.transform().siblingIndex();
    const Theme& theme = themeOf(levelIndex);
    addEnvironment(levelRoot, theme);
    GameObject& ground =
        block(levelRoot, "Ground", {0, -0.5f, 0}, {layout.groundWidth, 1, layout.groundDepth}, true,
              theme.ground, theme.groundTexture);
    // Child 0 is the "Model" that block makes. The ground has nothing beneath it to shade, so it
    // need not cast a shadow.
    ground.transform().child(0).gameObject().getComponent<engine::MeshRenderer>()->castShadows =
        false;
    int i = 0;
    for (const BuildingData& b : layout.buildings) {
        // Read before the increment below, so "Building 1" takes wall colour 0, and with three
        // colours "Building 4" takes colour 0 again.
        const engine::Color wall = theme.walls[static_cast<size_t>(i) % theme.walls.size()];
        // Centred at half its height, so it stands on the ground's surface at 0. It is passed as
        // not walkable, which keeps it out of the area agents may cross.
        block(levelRoot, "Building " + std::to_string(++i), {b.x, b.height / 2, b.z},
              {b.width, b.height, b.depth}, false, wall, "wall");
    }
    GameObject& scenery = kit::object(levelRoot, "Scenery");
    // The function runs after this call may have returned, so it keeps its own copy of the layout,
    // which belongs to the caller. The theme is held by reference because it lives in the static
    // list.
    scenery.addComponent<engine::SceneryBuilder>().build = [layout, &theme,
                                                            levelIndex](GameObject& root) {
        addStreets(root, layout, theme);
        addScenery(root, layout, theme, levelIndex);
    };
    engine::World& world = levelRoot.world();
    // The level root sits at the origin, so world and local placement agree.
    auto place = [&](const char* kind, const PropData& p) {
        world.instantiate(kind, {p.x, 0, p.z}, engine::Quat::euler(0, p.heading, 0),
                          &levelRoot.transform());
    };
    int n = 0;
    // Takes turns by position in the list: the first, third and fifth entries become traffic cars,
    // the second and fourth parked vans. Inserting an entry swaps the kind of those after it.
    for (const PropData& p : layout.traffic) place(++n % 2 ? kTrafficCar : kParkedVan, p);
    for (const PropData& p : layout.barrels) place(kBarrel, p);
    if (enemyCars) {
        for (const PropData& p : layout.enemyCars) place(kEnemyCar, p);
    }
}

// Everything the robot's scripts point to sits on this root or on one of its children, so those
// pointers are good for as long as the robot stays whole.
void buildRobot(GameObject& root, const RobotKind& kind,
                const std::shared_ptr<const engine::AnimatorController>& controller) {
    root.setTag("Enemy");
    root.setLayer(kEnemyLayer);
    auto& rb = root.addComponent<engine::Rigidbody>();
    // Kinematic, so gravity and collisions do not move the body while the navigation agent steers
    // it.
    rb.setIsKinematic(true);
    rb.setMass(80);
    auto& body = root.addComponent<engine::CapsuleCollider>();
    // The root's origin is at the feet, so a capsule 2.2 high needs its centre at 1.1 to reach
    // from 0 to 2.2.
    body.setRadius(0.6f);
    body.setHeight(2.2f);
    body.setCenter({0, 1.1f, 0});
    sensingVolume(root, kind.detectionRadius);
    auto& agent = root.addComponent<engine::NavMeshAgent>();
    agent.speed = 5;
    agent.stoppingDistance = 1;
    auto& animator = root.addComponent<engine::Animator>();
    animator.setController(controller);
    auto& look = root.addComponent<engine::MeshRenderer>();
    look.mesh = "robot";
    look.color = {0.75f, 0.2f, 0.2f, 1};
    root.addComponent<engine::MinimapItem>();

    auto& mover = root.addComponent<game::EnemyRobotMover>();
    mover.animator = &animator;
    auto& health = root.addComponent<game::EnemyFireGroundedRobot>();
    auto& mind = root.addComponent<game::EnemyRobotShooter>();

    // Muzzles clear of the robot's own body, so its bullets do not hit it.
    GameObject& muzzle = kit::object(root, "Muzzle", {0, 1.5f, 1.2f});
    // Muzzles are 1.2 ahead; less the capsule's 0.6 and a bullet's radius of 0.25, at least 0.35
    // is left free. A bigger bullet or body uses up that gap.
    GameObject& left = kit::object(root, "MuzzleLeft", {-0.5f, 1.5f, 1.2f});
    GameObject& right = kit::object(root, "MuzzleRight", {0.5f, 1.5f, 1.2f});
    GameObject& canvas = kit::object(root, "HealthCanvas", {0, 2.8f, 0});
    canvas.addComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto& bar = canvas.addComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = engine::Color::red();

    // The shooter and the health script point at each other, so both have to exist before either
    // is filled in.
    mind.rgb = &rb;
    mind.agent = &agent;
    mind.eRM = &mover;
    mind.eFG = &health;
    mind.bulletParticle = {kEnemyBullet};
    mind.bulletSpawnPoint = &muzzle;
    mind.bulletDoubleSpawnPoint = {&left, &right};
    mind.bulletSpeed = kind.bulletSpeed;
    // The range handed to the shooter is separate from detectionRadius, which sized the sensing
    // sphere above, so a kind can notice a target at one distance and use another here.
    mind.distancevalue = kind.range;
    mind.isWalker = kind.patrol;

    // Current and full health start out equal, so the robot begins undamaged. Change both
    // together.
    health.enemyHealth = kind.health;
    health.totalhealth = kind.health;
    health.mainCanvas = &canvas;
    health.healthSlider = &bar;
    health.eRS = &mind;
    health.rb = &rb;
    health.blast = {kBlastTemplate};
    health.coinblast = {kCoinBurst};
    health.destroyedEnemy = {kRobotWreck};
    if (kind.backpack) {
        // Not tagged: a projectile on the pack reaches the health once, through the receiver.
        GameObject& pack = kit::object(root, "Backpack", {0, 1.5f, -0.75f});
        // Reaches from 0.5 to 1 behind the root, slightly into the capsule's back at 0.6, so there
        // is no gap between pack and body. As with block, the collider's object stays unscaled and
        // a child carries the scaled look.
        pack.addComponent<engine::BoxCollider>().setSize({1, 1.1f, 0.5f});
        auto& packLook = kit::object(pack, "Model", {}).addComponent<engine::MeshRenderer>();
        packLook.transform().setLocalScale({1, 1.1f, 0.5f});
        packLook.color = {0.3f, 0.3f, 0.32f, 1};
        pack.addComponent<game::DamageManager_Robot>().enmy = &health;
    }
}

namespace {

// Effects go a moment after they appear.
void lifetime(GameObject& root, float seconds) {
    root.addComponent<game::DestroyAfterSpecificTime>().time = seconds;
}

// A wreck judders as it lands and goes, like a pooled one would, after it is shown.
void wreck(GameObject& root, const char* mesh) {
    root.addComponent<engine::MeshRenderer>().mesh = mesh;
    root.addComponent<game::DestroyDelayed>().destroyTime = kWreckLifetime;
    auto& shake = root.addComponent<game::ShakeObject>();
    shake.shakeTimer = kWreckShakeTime;
    shake.shakeAmount = kWreckShake;
}

// The smallest controller that knows the trigger: one parameter and one layer with a single idle
// state and no transitions. Scripts can set the trigger by name, and the animator stays in "Idle".
// Each call makes a new controller, shared as const once it is complete.
std::shared_ptr<const engine::AnimatorController> triggerController(const char* trigger) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorParameter fire;
    fire.name = trigger;
    fire.type = engine::AnimatorParameterType::Trigger;
    controller->parameters.push_back(fire);
    engine::AnimatorLayer base;
    base.name = "Base";
    engine::AnimatorState idle;
    idle.name = "Idle";
    // push_back stores a copy, so the state must be complete before it goes into the layer, and
    // the layer before it goes into the controller.
    base.states.push_back(idle);
    controller->layers.push_back(base);
    return controller;
}

// A flyer's guns. The car turns only its root on the ground towards the player, which
// points the hovering body's guns above a player below them; so the two guns of the mount
// turn to the player's aim point themselves while the player is in the firing volume (the
// car switches them on as it does a car's front-wheel followers). Until their first turn
// they tip down to a target on the ground at the edge of the volume. The muzzle sits on
// the left gun's line of fire.
struct GunMount {
    // Both point to objects under the body, which live and go with it; the struct owns nothing.
    GameObject* mount;
    GameObject* muzzle;
};

GunMount flyerGunMount(GameObject& body, const CarKind& kind) {
    GameObject& mount = kit::object(body, "GunMount", {0, 1.1f, 0.5f});
    // buildCar hands this animator to the car where an ordinary car has its front wheels', so the
    // mount needs one with the same trigger.
    mount.addComponent<engine::Animator>().setController(triggerController("Spin"));
    // The guns sit at flightHeight + 0.8 + 1.1 above the root, so a drop of flightHeight + 0.9
    // aims at a point 1 above the ground. At a flight height of 8 and a volume of 20, the tip is
    // atan(8.9 / 20), about 24 degrees. If the body's or the mount's height changes, the 0.9 must
    // change with it.
    const float tip = std::atan2(kind.flightHeight + 0.9f, kind.volume) * engine::mathf::kRad2Deg;
    GameObject* muzzle = nullptr;
    for (const auto& [side, x] : {std::pair{"GunLeft", -0.5f}, std::pair{"GunRight", 0.5f}}) {
        GameObject& gun = kit::object(mount, side, {x, 0, 0});
        gun.transform().setLocalEulerAngles({tip, 0, 0});
        auto& aim = gun.addComponent<engine::LookAtTarget>();
        aim.targetTag = "Player";
        aim.targetChild = "AimPoint";
        aim.setEnabled(false);
        // Made only on the first pass, for the left gun. As a child of the gun it turns with it,
        // so shots leave along the barrel.
        if (!muzzle) muzzle = &kit::object(gun, "Muzzle", {0, 0, 2.2f});
    }
    return {&mount, muzzle};
}

}  // namespace

// The root stays at ground level, where the agent steers it, and only the body, its guns and the
// health bar are raised by flightHeight. A flyer therefore finds its way like a car and goes
// around the same buildings.
void buildCar(GameObject& root, const CarKind& kind) {
    root.setTag("Enemy");
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setMass(1200);
    sensingVolume(root, kind.volume);
    auto& agent = root.addComponent<engine::NavMeshAgent>();
    agent.speed = kind.speed;
    agent.acceleration = 10;
    agent.stoppingDistance = 2;
    auto& sound = root.addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    // On the minimap an orange square, apart from the robots' red dots.
    auto& marker = root.addComponent<engine::MinimapItem>();
    marker.icon = "square";
    marker.color = {1, 0.55f, 0.1f, 1};

    // The body (and what enemies and missiles hit) floats at the flyers' height.
    GameObject& body = kit::object(root, "Body", {0, kind.flightHeight + 0.8f, 0});
    body.setTag("Enemy");
    body.setLayer(kEnemyLayer);
    // On a car the box reaches from 0.1 to 1.5 above the ground, so it does not scrape along the
    // surface.
    body.addComponent<engine::BoxCollider>().setSize({2, 1.4f, 4});
    auto& look = body.addComponent<engine::MeshRenderer>();
    look.mesh = kind.flightHeight > 0 ? "drone" : "car";
    look.color = {0.2f, 0.2f, 0.25f, 1};
    // Made for flyers too, although their shots leave from the mount, because the car script is
    // always given this gun's animator.
    GameObject& gun = kit::object(body, "Gun", {0, 0.9f, 0.5f});
    auto& gunAnimator = gun.addComponent<engine::Animator>();
    gunAnimator.setController(triggerController("FireGun"));
    GameObject* muzzle = nullptr;
    GameObject* wheels = nullptr;
    // Three cases: a flyer uses its gun mount in place of wheels, a ground droid has no wheels at
    // all, and an ordinary car gets both wheels. Each of them sets the muzzle, which is used
    // further down without a null check.
    if (kind.flightHeight > 0) {
        const GunMount guns = flyerGunMount(body, kind);
        wheels = guns.mount;
        muzzle = guns.muzzle;
    } else {
        // Counted from the body's middle the muzzle is 0.5 + 2.2 = 2.7 ahead and the box ends at
        // 2, so a missile of radius 0.4 starts 0.3 clear of it.
        muzzle = &kit::object(gun, "Muzzle", {0, 0.2f, 2.2f});
        if (!kind.droid) {
            wheels = &kit::object(body, "FrontWheels", {0, -0.4f, 1.4f});
            wheels->addComponent<engine::Animator>().setController(triggerController("Spin"));
            for (const char* side : {"Left", "Right"}) {
                kit::object(*wheels, side).addComponent<engine::LookAtTarget>().setEnabled(false);
            }
        }
    }
    GameObject& canvas = kit::object(root, "HealthCanvas", {0, kind.flightHeight + 2.6f, 0});
    canvas.addComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto& bar = canvas.addComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;

    auto& ai = root.addComponent<game::EnemyCarAI>();
    ai.EnemyMissileLocation = &muzzle->transform();
    ai.EnemyMissile = {kind.missile};
    ai.EnemyMissileFireRate = kind.fireRate;
    ai.GunAnimator = &gunAnimator;
    // A ground droid has no wheels, so its FrontWheelAnimator keeps its default.
    if (wheels) ai.FrontWheelAnimator = wheels->getComponent<engine::Animator>();
    ai.raysound = "ray_shot";
    ai.droid = kind.droid;
    auto& damage = root.addComponent<game::CarDamageAi>();
    damage.health = kind.health;
    damage.destroyedCar = {kCarWreck};
    damage.blast = {{kBlastTemplate}};
    for (int i = 0; i < 7; ++i) damage.Effectblast.push_back({kFireEffect});
    damage.healthbar = &bar;
    // The collider is on the body but the health is on the root, so this receiver on the body is
    // given the root's damage script.
    auto& receiver = body.addComponent<game::DamageManager_Car>();
    receiver.enmy = &damage;
}

// A trigger without gravity: it flies level and reports what it touches without pushing it. The
// tag is what other scripts can know it by.
void buildEnemyBullet(GameObject& root) {
    root.setTag("Bullet");
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(0.1f);
    auto& shape = root.addComponent<engine::SphereCollider>();
    shape.setRadius(0.25f);
    shape.setIsTrigger(true);
    auto& bullet = root.addComponent<engine::EffectProjectile>();
    bullet.speed = 0;  // the shooter gives the body its speed
    bullet.lifetime = kBulletLifetime;
    root.addComponent<engine::MeshRenderer>().mesh = "bullet";
    kit::impactSparks(root, "Enemy");
}

namespace {

// Both kinds share body, shape, look and trail; the flag picks the script and what it is given to
// spawn, a full blast for the heavy one and small sparks for the other. No speed is set here.
void buildMissile(GameObject& root, bool heavy) {
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(1);
    auto& shape = root.addComponent<engine::SphereCollider>();
    shape.setRadius(0.4f);
    shape.setIsTrigger(true);
    root.addComponent<engine::MeshRenderer>().mesh = "missile";
    kit::trail(root);
    if (heavy) {
        root.addComponent<game::EnemyMissileObject_1>().blast = {kBlastTemplate};
    } else {
        root.addComponent<game::EnemyMissileObject>().HitParticles = {kHitSparks};
    }
}

// The flag picks mesh, colour and damage script together, so the car and the van can be told apart
// by sight. Both are given the same blast and wreck.
void buildTraffic(GameObject& root, bool pooledReward) {
    root.setTag("TrafficCar");
    auto& rb = root.addComponent<engine::Rigidbody>();
    // Unlike the enemies this body is not kinematic, so it can be shoved; the drag then brings it
    // to rest.
    rb.setMass(1000);
    rb.setDrag(0.5f);
    auto& shape = root.addComponent<engine::BoxCollider>();
    shape.setSize({2, 1.6f, 4.4f});
    shape.setCenter({0, 0.8f, 0});
    auto& look = root.addComponent<engine::MeshRenderer>();
    look.mesh = pooledReward ? "car" : "van";
    look.color =
        pooledReward ? engine::Color{0.1f, 0.4f, 0.8f, 1} : engine::Color{0.9f, 0.8f, 0.2f, 1};
    if (pooledReward) {
        auto& damage = root.addComponent<game::DamageManager_TrafficCar>();
        damage.Effect = {kBlastTemplate};
        damage.destroyedvehicle = {kCarWreck};
    } else {
        auto& damage = root.addComponent<game::DamageManager>();
        damage.Effect = {kBlastTemplate};
        damage.destroyedvehicle = {kCarWreck};
    }
}

}  // namespace

void registerEnemyTemplates(engine::World& world, const DataTables& data) {
    for (const RobotKind& kind : data.robots) {
        // Looked up once per kind and shared by all robots built from the template. The builder
        // keeps copies of the kind and the pointer, because it runs later and must not depend on
        // the caller's data.
        auto controller = data.controller(kind.controller);
        world.templates().add(kind.name, [kind, controller](GameObject& root) {
            buildRobot(root, kind, controller);
        });
    }
    world.templates().add(kEnemyBullet, buildEnemyBullet);
    world.templates().add(kBlastTemplate, [](GameObject& root) {
        root.addComponent<game::DestroyBlastEnemies>();
        root.addComponent<engine::AudioSource>().clip = "explosion";
        root.addComponent<engine::MeshRenderer>().mesh = "fx_blast";
    });
    world.templates().add(kCoinBurst, [](GameObject& root) {
        root.addComponent<engine::AudioSource>().clip = "coin_burst";
        root.addComponent<engine::MeshRenderer>().mesh = "fx_coins";
        lifetime(root, kEffectLifetime);
    });
    world.templates().add(kRobotWreck, [](GameObject& root) { wreck(root, "robot_wreck"); });
    // Names come from the data. addLevelGeometry asks for kEnemyCar, which has no entry of its own
    // in this function, so a kind with that name supplies it.
    for (const CarKind& kind : data.cars) {
        world.templates().add(kind.name, [kind](GameObject& root) { buildCar(root, kind); });
    }
    world.templates().add(kEnemyMissile, [](GameObject& root) { buildMissile(root, false); });
    world.templates().add(kEnemyMissileHeavy, [](GameObject& root) { buildMissile(root, true); });
    world.templates().add(kTrafficCar, [](GameObject& root) { buildTraffic(root, true); });
    world.templates().add(kParkedVan, [](GameObject& root) { buildTraffic(root, false); });
    // Has a collider but no rigidbody, so it stands fixed when bumped. It uses the parked van's
    // damage script with its own HP of 30, and is given a blast but no wreck.
    world.templates().add(kBarrel, [](GameObject& root) {
        root.setTag("Barrel");
        auto& shape = root.addComponent<engine::BoxCollider>();
        shape.setSize({1, 1.4f, 1});
        shape.setCenter({0, 0.7f, 0});
        root.addComponent<engine::MeshRenderer>().mesh = "barrel";
        auto& damage = root.addComponent<game::DamageManager>();
        damage.HP = 30;
        damage.Effect = {kBlastTemplate};
    });
    world.templates().add(kCarWreck, [](GameObject& root) { wreck(root, "car_wreck"); });
    world.templates().add(kHitSparks, [](GameObject& root) {
        root.transform().setLocalScale(Vec3::one() * 0.3f);  // a small blast
        root.addComponent<engine::MeshRenderer>().mesh = "fx_blast";
        lifetime(root, kEffectLifetime);
    });
    world.templates().add(kFireEffect, [](GameObject& root) {
        root.addComponent<engine::MeshRenderer>().mesh = "fx_fire";
        lifetime(root, kEffectLifetime);
    });
    world.templates().add(kCamel, [](GameObject& root) {
        root.addComponent<engine::MeshRenderer>().mesh = "camel";
        lifetime(root, kWreckLifetime);
    });
}

}  // namespace content
