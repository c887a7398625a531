#include "content/LevelFeatures.h"

#include <memory>

#include "content/LevelContent.h"
#include "content/SceneKit.h"
#include "game/enemies/CarDamageNew.h"
#include "game/enemies/MuscleCarHealthFunctionality.h"
#include "game/forms/SmoothSineMovement.h"
#include "game/forms/TurtleAttack.h"
#include "game/forms/WaterMover.h"
#include "game/session/Checkpoint.h"
#include "game/session/OutOfPlay.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/packages/DamageRelay.h"
#include "platform/packages/ObjectPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

// What falls off the ground passes through a band well below it, then meets the catch
// volume under that. Both lie below the reach of every detection volume, so nothing but a
// fall ever touches them (a volume round the whole play area would touch everything that
// moves, every physics step).
constexpr float kFallBandTop = -60;
constexpr float kFallBandBottom = -80;
constexpr float kCatchDepth = -100;
constexpr float kFallMargin = 100;   // beyond the ground's edge
constexpr float kWaterLift = 0.03f;  // over the ground, so it shows
constexpr float kTurtleFromWater = 3;
constexpr float kTurtleSteps = 0.15f;  // heard all over the level: kept soft
constexpr float kTruckHealth = 150;
constexpr float kCarHealth = 40;

GameObject& volume(GameObject& parent, const char* name, Vec3 centre, Vec3 size) {
    GameObject& o = kit::object(parent, name, centre);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return o;
}

void addWater(GameObject& levelRoot, const PondData& pond) {
    GameObject& water = kit::object(levelRoot, "Water", {pond.x, kWaterLift, pond.z});
    water.transform().setLocalScale({pond.width, 1, pond.depth});
    auto& look = water.addComponent<engine::MeshRenderer>();
    look.mesh = "plane";
    look.texture = "water";
    look.color = {0.35f, 0.6f, 0.85f, 1};
    water.addComponent<game::WaterMover>();
}

// Every projectile hit on the prop goes to its health's damage entry.
void relayDamageTo(GameObject& prop, engine::Component& health) {
    prop.addComponent<engine::DamageRelay>().onDamage.bind(health, "ReduceEnemyHealth");
}

GameObject& parked(GameObject& root, const char* mesh, engine::Color color, Vec3 size) {
    auto& shape = root.addComponent<engine::BoxCollider>();
    shape.setSize(size);
    shape.setCenter({0, size.y / 2, 0});
    auto& look = root.addComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    return root;
}

game::SineMovement step(game::Axis axis, float amplitude) {
    game::SineMovement m;
    m.axis = axis;
    m.amplitude = amplitude;
    m.frequency = 4;
    m.infinite = true;  // always forwards, always turning the same way
    return m;
}

void buildTurtle(GameObject& root,
                 const std::shared_ptr<const engine::AnimatorController>& controller) {
    root.addComponent<engine::MeshRenderer>().mesh = "turtle";
    auto& animator = root.addComponent<engine::Animator>();
    animator.setController(controller);
    auto& steps = root.addComponent<engine::AudioSource>();
    steps.playOnAwake = false;
    steps.setVolume(kTurtleSteps);
    GameObject& fire = kit::object(root, "Fire", {0, 0.5f, 1.9f}, false);
    fire.transform().setLocalScale(Vec3::one() * 0.6f);
    fire.addComponent<engine::MeshRenderer>().mesh = "fx_fire";
    auto& turtle = root.addComponent<game::TurtleAttack>();
    turtle.turtlenanim = &animator;
    turtle.turtlefire = &fire;
    turtle.turtlewalksource = &steps;
    turtle.turtlewalk = "footstep";
    // A slow walk in a wide circle: a step forward and a small turn every frame.
    auto& walk = root.addComponent<game::SmoothSineMovement>();
    walk.movements = {step(game::Axis::POSITION_Z, 0.01f), step(game::Axis::ROTATION_Y, 0.036f)};
}

}  // namespace

void addLevelFeatures(GameObject& levelRoot, const LayoutData& layout) {
    const float width = layout.groundWidth + kFallMargin;
    const float depth = layout.groundDepth + kFallMargin;
    volume(levelRoot, "FallBand", {0, (kFallBandTop + kFallBandBottom) / 2, 0},
           {width, kFallBandTop - kFallBandBottom, depth})
        .addComponent<game::OutOfPlay>();
    volume(levelRoot, "FallCatcher", {0, kCatchDepth, 0}, {width, 4, depth})
        .addComponent<game::Checkpoint>();
    addWater(levelRoot, layout.pond);

    engine::World& world = levelRoot.world();
    auto place = [&](const char* kind, Vec3 at, float heading) {
        world.instantiate(kind, at, engine::Quat::euler(0, heading, 0), &levelRoot.transform());
    };
    place(kTurtle, {layout.pond.x, 0, layout.pond.z + layout.pond.depth / 2 + kTurtleFromWater},
          90);
    for (const PropData& p : layout.vehicles) place(kParkedTruck, {p.x, 0, p.z}, p.heading);
    for (const PropData& p : layout.cars) place(kParkedCar, {p.x, 0, p.z}, p.heading);
    // The level root sits at the origin, so world and local placement agree.
    int n = 0;
    for (const PropData& p : layout.pooledTraffic) {
        if (GameObject* car = engine::ObjectPools::of(world).spawn(
                ++n % 2 ? kTrafficCar : kParkedVan, {p.x, 0, p.z},
                engine::Quat::euler(0, p.heading, 0))) {
            car->transform().setParent(&levelRoot.transform(), true);
        }
    }
}

void registerLevelFeatureTemplates(engine::World& world, const DataTables& data) {
    engine::ObjectPools::of(world).makePoolable(kTrafficCar);
    engine::ObjectPools::of(world).makePoolable(kParkedVan);
    auto turtle = data.controller("turtle.json");
    world.templates().add(kTurtle, [turtle](GameObject& root) { buildTurtle(root, turtle); });
    world.templates().add(kParkedTruck, [](GameObject& root) {
        root.setTag("Vehicle");
        parked(root, "van", {0.75f, 0.35f, 0.15f, 1}, {2.4f, 2.6f, 6});
        auto& health = root.addComponent<game::MuscleCarHealthFunctionality>();
        health.EnemyHealth = kTruckHealth;
        health.DestroyedCar = {kCarWreck};
        relayDamageTo(root, health);
    });
    world.templates().add(kParkedCar, [](GameObject& root) {
        parked(root, "car", {0.8f, 0.8f, 0.82f, 1}, {2, 1.6f, 4.4f});
        auto& health = root.addComponent<game::CarDamageNew>();
        health.health = kCarHealth;
        health.blast = {kBlastTemplate};
        health.destroyedCar = {kCarWreck};
        relayDamageTo(root, health);
    });
}

}  // namespace content
