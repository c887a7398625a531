#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotMover.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/outcome/UIManager.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/packages/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

// A flat walkable ground, a "RobotPlayer" form far away, the session managers a kill reports
// to, and an enemy robot template put together the way the game's content does it, running
// the game's own robot animation controller. Driven by the virtual clock.
namespace robot_test {

inline constexpr float kRange = 10;
inline constexpr float kDetection = 20;
inline constexpr float kHealth = 100;
inline constexpr float kBulletSpeed = 30;
inline constexpr float kMass = 80;
inline const engine::Vec3 kMuzzle{0, 1.5f, 1.2f};
inline const engine::Vec3 kMuzzleLeft{-0.5f, 1.5f, 1.2f};
inline const engine::Vec3 kMuzzleRight{0.5f, 1.5f, 1.2f};
inline const engine::Vec3 kFarAway{0, 0, 90};

// The parts of one robot a test looks at.
struct Robot {
    engine::GameObject* object = nullptr;
    game::EnemyRobotShooter* mind = nullptr;
    game::EnemyFireGroundedRobot* health = nullptr;
    game::EnemyRobotMover* mover = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* anim = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* volume = nullptr;
    engine::MinimapItem* marker = nullptr;
    engine::Image* bar = nullptr;

    bool flag(const char* name) const { return anim->getBool(name); }
    float number(const char* name) const { return anim->getFloat(name); }
};

// Killed: its health ran out, or it has already been taken away.
inline bool killed(const engine::Ref<game::EnemyFireGroundedRobot>& health) {
    return !health || health->enemyHealth <= 0;
}

class RobotWorld {
  public:
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    engine::GameObject* player = nullptr;
    engine::GameObject* spawnPoints = nullptr;
    game::GameManager* gm = nullptr;
    game::UIManager* ui = nullptr;

    // `points`: the level's spawn points, the robots' patrol waypoints.
    explicit RobotWorld(std::vector<engine::Vec3> points = {{3, 0, 0}, {-3, 0, 0}}) {
        game::registerGameTypes();
        std::string error;
        controller_ = engine::loadAnimatorController(
            std::string(MM_DATA_DIR) + "/anim/enemy_robot.json", &error);
        EXPECT_TRUE(controller_) << error;

        engine::GameObject& ground = world.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});
        ground.addComponent<engine::NavMeshSource>().size = {200, 1, 200};

        player = &makeForm("RobotPlayer", kFarAway);

        world.createObject("Prefs").addComponent<game::playerPreferenceManagerScript>();
        auto& stats = world.createObject("Level").addComponent<game::LevelStats>();
        stats.pointsToWin = 1000000;
        gm = &world.createObject("Session").addComponent<game::GameManager>();
        // Only its fields and operations are wanted; its level start needs a whole scene.
        gm->setEnabled(false);
        gm->activePlayer = player;
        gm->levelStats = &stats;
        spawnPoints = &world.createObject("SpawnPoints");
        for (engine::Vec3 p : points) {
            world.createObject("Point", &spawnPoints->transform()).transform().setPosition(p);
        }
        gm->spawnPoints = spawnPoints;
        ui = &world.createObject("UI").addComponent<game::UIManager>();

        for (const char* plain : {"Blast", "CoinBurst", "Wreck", "Camel"}) {
            world.templates().add(plain, [](engine::GameObject&) {});
        }
        world.templates().add("Bullet", [](engine::GameObject& root) {
            root.addComponent<engine::Rigidbody>().setUseGravity(false);
        });
        world.templates().add("Robot", [this](engine::GameObject& root) { buildRobot(root); });
    }

    // A player form tagged "Player" with three children (its possible aim points), each
    // at a different height so they can be told apart.
    engine::GameObject& makeForm(const char* name, engine::Vec3 at) {
        engine::GameObject& form = world.createObject(name);
        form.setTag("Player");
        form.transform().setPosition(at);
        for (int i = 0; i < 3; ++i) {
            world.createObject("Part" + std::to_string(i), &form.transform())
                .transform()
                .setLocalPosition({0, static_cast<float>(i), 0});
        }
        form.addComponent<engine::BoxCollider>();
        form.addComponent<engine::Rigidbody>().setIsKinematic(true);
        return form;
    }

    Robot spawn(engine::Vec3 at, bool walker = false, engine::Transform* parent = nullptr) {
        engine::GameObject* o = world.instantiate("Robot", at, engine::Quat::identity(), parent);
        Robot r;
        r.object = o;
        r.mind = o->getComponent<game::EnemyRobotShooter>();
        r.mind->isWalker = walker;
        r.health = o->getComponent<game::EnemyFireGroundedRobot>();
        r.mover = o->getComponent<game::EnemyRobotMover>();
        r.agent = o->getComponent<engine::NavMeshAgent>();
        r.anim = o->getComponent<engine::Animator>();
        r.body = o->getComponent<engine::Rigidbody>();
        r.volume = o->getComponent<engine::SphereCollider>();
        r.marker = o->getComponent<engine::MinimapItem>();
        r.bar = r.health->healthSlider.get();
        return r;
    }

    // Puts the player there; a kinematic body follows at the next physics step.
    void movePlayer(engine::Vec3 at) { player->transform().setPosition(at); }

    // Puts the player at that offset from the robot, which stands on the navigation mesh
    // (a little above the ground's top) from its first frame.
    void placePlayerAt(const Robot& r, engine::Vec3 offset) {
        movePlayer(r.object->transform().position() + offset);
    }

    // A robot at the origin that has just noticed the player standing `distance` ahead,
    // half a second before its first decision tick.
    Robot engaged(float distance, bool walker = false) {
        Robot r = spawn({0, 0, 0}, walker);
        world.advanceFrames(1);
        placePlayerAt(r, {0, 0, distance});
        world.advanceFrames(29);
        EXPECT_TRUE(r.mind->isTarget);
        return r;
    }

    // Live (not yet destroyed) roots of the scene with that name.
    std::vector<engine::GameObject*> roots(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : world.scenes().active().roots()) {
            if (root->name() == name && !root->destroyed()) out.push_back(root);
        }
        return out;
    }
    int count(const std::string& name) { return static_cast<int>(roots(name).size()); }
    int coins() { return game::playerPreferenceManagerScript::instance->GetTotalGolds(); }

  private:
    std::shared_ptr<const engine::AnimatorController> controller_;

    // The shape of the game's robot template, with the test's own effect templates.
    void buildRobot(engine::GameObject& root) {
        root.setTag("Enemy");
        auto& rb = root.addComponent<engine::Rigidbody>();
        rb.setIsKinematic(true);
        rb.setMass(kMass);
        auto& capsule = root.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.6f);
        capsule.setHeight(2.2f);
        capsule.setCenter({0, 1.1f, 0});
        auto& detection = root.addComponent<engine::SphereCollider>();
        detection.setIsTrigger(true);
        detection.setRadius(kDetection);
        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.speed = 5;
        agent.stoppingDistance = 1;
        auto& animator = root.addComponent<engine::Animator>();
        animator.setController(controller_);
        root.addComponent<engine::MinimapItem>();

        auto& mover = root.addComponent<game::EnemyRobotMover>();
        mover.animator = &animator;
        auto& health = root.addComponent<game::EnemyFireGroundedRobot>();
        auto& mind = root.addComponent<game::EnemyRobotShooter>();

        engine::World& w = root.world();
        auto child = [&](const char* name, engine::Vec3 local) -> engine::GameObject& {
            engine::GameObject& o = w.createObject(name, &root.transform());
            o.transform().setLocalPosition(local);
            return o;
        };
        engine::GameObject& muzzle = child("Muzzle", kMuzzle);
        engine::GameObject& left = child("MuzzleLeft", kMuzzleLeft);
        engine::GameObject& right = child("MuzzleRight", kMuzzleRight);
        engine::GameObject& canvas = child("HealthCanvas", {0, 2.8f, 0});
        auto& bar = canvas.addComponent<engine::Image>();
        bar.type = engine::ImageType::Filled;

        mind.rgb = &rb;
        mind.agent = &agent;
        mind.eRM = &mover;
        mind.eFG = &health;
        mind.bulletParticle = {"Bullet"};
        mind.bulletSpawnPoint = &muzzle;
        mind.bulletDoubleSpawnPoint = {&left, &right};
        mind.bulletSpeed = kBulletSpeed;
        mind.distancevalue = kRange;

        health.enemyHealth = kHealth;
        health.totalhealth = kHealth;
        health.mainCanvas = &canvas;
        health.healthSlider = &bar;
        health.eRS = &mind;
        health.rb = &rb;
        health.blast = {"Blast"};
        health.coinblast = {"CoinBurst"};
        health.destroyedEnemy = {"Wreck"};
        health.camelTemplate = {"Camel"};
    }
};

}  // namespace robot_test
