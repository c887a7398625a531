#include "content/LevelContent.h"

#include <cmath>
#include <map>
#include <memory>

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
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kBulletLifetime = 3;
constexpr float kEffectLifetime = 2;
constexpr float kWreckLifetime = 12;
constexpr float kWreckShakeTime = 0.4f;
constexpr float kWreckShake = 0.04f;

GameObject& block(GameObject& parent, std::string name, Vec3 centre, Vec3 size, bool walkable,
                  engine::Color color) {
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
    return o;
}

}  // namespace

void addLevelGeometry(GameObject& levelRoot, const LayoutData& layout, bool enemyCars) {
    block(levelRoot, "Ground", {0, -0.5f, 0}, {layout.groundWidth, 1, layout.groundDepth}, true,
          {0.32f, 0.42f, 0.30f, 1});
    int i = 0;
    for (const BuildingData& b : layout.buildings) {
        block(levelRoot, "Building " + std::to_string(++i), {b.x, b.height / 2, b.z},
              {b.width, b.height, b.depth}, false, {0.55f, 0.55f, 0.6f, 1});
    }
    engine::World& world = levelRoot.world();
    // The level root sits at the origin, so world and local placement agree.
    auto place = [&](const char* kind, const PropData& p) {
        world.instantiate(kind, {p.x, 0, p.z}, engine::Quat::euler(0, p.heading, 0),
                          &levelRoot.transform());
    };
    int n = 0;
    for (const PropData& p : layout.traffic) place(++n % 2 ? kTrafficCar : kParkedVan, p);
    for (const PropData& p : layout.barrels) place(kBarrel, p);
    if (enemyCars) {
        for (const PropData& p : layout.enemyCars) place(kEnemyCar, p);
    }
}

void buildRobot(GameObject& root, const RobotKind& kind,
                const std::shared_ptr<const engine::AnimatorController>& controller) {
    root.setTag("Enemy");
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setMass(80);
    auto& body = root.addComponent<engine::CapsuleCollider>();
    body.setRadius(0.6f);
    body.setHeight(2.2f);
    body.setCenter({0, 1.1f, 0});
    auto& detection = root.addComponent<engine::SphereCollider>();
    detection.setIsTrigger(true);
    detection.setRadius(kind.detectionRadius);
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
    GameObject& left = kit::object(root, "MuzzleLeft", {-0.5f, 1.5f, 1.2f});
    GameObject& right = kit::object(root, "MuzzleRight", {0.5f, 1.5f, 1.2f});
    GameObject& canvas = kit::object(root, "HealthCanvas", {0, 2.8f, 0});
    canvas.addComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto& bar = canvas.addComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = engine::Color::red();

    mind.rgb = &rb;
    mind.agent = &agent;
    mind.eRM = &mover;
    mind.eFG = &health;
    mind.bulletParticle = {kEnemyBullet};
    mind.bulletSpawnPoint = &muzzle;
    mind.bulletDoubleSpawnPoint = {&left, &right};
    mind.bulletSpeed = kind.bulletSpeed;
    mind.distancevalue = kind.range;
    mind.isWalker = kind.patrol;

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
    GameObject* mount;
    GameObject* muzzle;
};

GunMount flyerGunMount(GameObject& body, const CarKind& kind) {
    GameObject& mount = kit::object(body, "GunMount", {0, 1.1f, 0.5f});
    mount.addComponent<engine::Animator>().setController(triggerController("Spin"));
    const float tip = std::atan2(kind.flightHeight + 0.9f, kind.volume) * engine::mathf::kRad2Deg;
    GameObject* muzzle = nullptr;
    for (const auto& [side, x] : {std::pair{"GunLeft", -0.5f}, std::pair{"GunRight", 0.5f}}) {
        GameObject& gun = kit::object(mount, side, {x, 0, 0});
        gun.transform().setLocalEulerAngles({tip, 0, 0});
        auto& aim = gun.addComponent<engine::LookAtTarget>();
        aim.targetTag = "Player";
        aim.targetChild = "AimPoint";
        aim.setEnabled(false);
        if (!muzzle) muzzle = &kit::object(gun, "Muzzle", {0, 0, 2.2f});
    }
    return {&mount, muzzle};
}

}  // namespace

void buildCar(GameObject& root, const CarKind& kind) {
    root.setTag("Enemy");
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setMass(1200);
    auto& volume = root.addComponent<engine::SphereCollider>();
    volume.setIsTrigger(true);
    volume.setRadius(kind.volume);
    auto& agent = root.addComponent<engine::NavMeshAgent>();
    agent.speed = kind.speed;
    agent.acceleration = 10;
    agent.stoppingDistance = 2;
    auto& sound = root.addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    root.addComponent<engine::MinimapItem>();

    // The body (and what enemies and missiles hit) floats at the flyers' height.
    GameObject& body = kit::object(root, "Body", {0, kind.flightHeight + 0.8f, 0});
    body.setTag("Enemy");
    body.addComponent<engine::BoxCollider>().setSize({2, 1.4f, 4});
    auto& look = body.addComponent<engine::MeshRenderer>();
    look.mesh = kind.flightHeight > 0 ? "drone" : "car";
    look.color = {0.2f, 0.2f, 0.25f, 1};
    GameObject& gun = kit::object(body, "Gun", {0, 0.9f, 0.5f});
    auto& gunAnimator = gun.addComponent<engine::Animator>();
    gunAnimator.setController(triggerController("FireGun"));
    GameObject* muzzle = nullptr;
    GameObject* wheels = nullptr;
    if (kind.flightHeight > 0) {
        const GunMount guns = flyerGunMount(body, kind);
        wheels = guns.mount;
        muzzle = guns.muzzle;
    } else {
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
    if (wheels) ai.FrontWheelAnimator = wheels->getComponent<engine::Animator>();
    ai.raysound = "ray_shot";
    ai.droid = kind.droid;
    auto& damage = root.addComponent<game::CarDamageAi>();
    damage.health = kind.health;
    damage.destroyedCar = {kCarWreck};
    damage.blast = {{kBlastTemplate}};
    for (int i = 0; i < 7; ++i) damage.Effectblast.push_back({kFireEffect});
    damage.healthbar = &bar;
    auto& receiver = body.addComponent<game::DamageManager_Car>();
    receiver.enmy = &damage;
}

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
}

namespace {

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

void buildTraffic(GameObject& root, bool pooledReward) {
    root.setTag("TrafficCar");
    auto& rb = root.addComponent<engine::Rigidbody>();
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
    for (const CarKind& kind : data.cars) {
        world.templates().add(kind.name, [kind](GameObject& root) { buildCar(root, kind); });
    }
    world.templates().add(kEnemyMissile, [](GameObject& root) { buildMissile(root, false); });
    world.templates().add(kEnemyMissileHeavy, [](GameObject& root) { buildMissile(root, true); });
    world.templates().add(kTrafficCar, [](GameObject& root) { buildTraffic(root, true); });
    world.templates().add(kParkedVan, [](GameObject& root) { buildTraffic(root, false); });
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
