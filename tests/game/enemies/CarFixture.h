/*
 * Builds a small game scene in code, so that enemy car tests can run the real car components
 * without loading a level. The CarWorld constructor lays the ground, places the player, creates
 * the session managers and registers templates under fixed names. A test then calls spawnCar,
 * which instantiates one of the car templates through buildCar, and advances the world's clock.
 * Results are read back by name: live scene roots for missiles and recorded one-shot events for
 * sounds. The pointers kept beside the world refer to objects inside it, so they are good only as
 * long as the CarWorld lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/enemies/CarDamageAi.h"
#include "game/enemies/EnemyCarAI.h"
#include "game/outcome/UIManager.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/packages/LookAtTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

// A flat walkable ground, the player's form, the session managers the cars report to, and
// templates for enemy cars, their missiles, blasts and wrecks. Driven by the virtual clock.
namespace car_test {

// Radius of the car's trigger sphere, which is what makes it stop and fire. A player at {3, 0.5,
// 4} is about 5 units from a car at the origin and so inside; one at z 40 is well outside.
inline constexpr float kVolumeRadius = 8;
inline constexpr float kFireRate = 1;
// Used both to register the templates Effect0 to Effect6 and to fill the car's Effectblast list,
// so each entry of that list has a template behind it.
inline constexpr int kEffects = 7;

class CarWorld {
  public:
    engine::World world;
    engine::GameObject* player = nullptr;
    game::GameManager* gm = nullptr;
    game::UIManager* ui = nullptr;

    CarWorld() {
        game::registerGameTypes();
        engine::AudioSystem::of(world).clips().add("ray", 0.2);
        engine::AudioSystem::of(world).clips().add("boom", 1.0);

        engine::GameObject& ground = world.createObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at height 0. The navigation
        // source gets the same size, which keeps the walkable area and the solid ground in step,
        // 100 units each way from the origin.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});
        ground.addComponent<engine::NavMeshSource>().size = {200, 1, 200};

        player = &world.createObject("Robot");
        player->setTag("Player");
        // Far outside an 8 unit volume around the origin, so a car spawned there or further back
        // starts by chasing. A test moves the player in when it wants the car to fire.
        player->transform().setPosition({0, 0.5f, 60});
        player->addComponent<engine::BoxCollider>();
        // Kinematic, so the form stays where a test puts it and is not pushed about by gravity or
        // contacts.
        player->addComponent<engine::Rigidbody>().setIsKinematic(true);

        world.createObject("Prefs").addComponent<game::playerPreferenceManagerScript>();
        engine::GameObject& level = world.createObject("Level");
        auto& stats = level.addComponent<game::LevelStats>();
        // Set far above what a few rewards add up to, so that a test does not win the level by
        // accident.
        stats.pointsToWin = 1000000;

        engine::GameObject& session = world.createObject("Session");
        gm = &session.addComponent<game::GameManager>();
        // Only its operations are wanted; its level start needs a whole gameplay scene.
        gm->setEnabled(false);
        gm->activePlayer = player;
        gm->levelStats = &stats;
        engine::GameObject& spawn = world.createObject("CarSpawn");
        spawn.transform().setPosition({0, 0, -40});
        gm->CarSpawnAi = {&spawn};
        gm->FlyingEnemy = {{"EnemyCar"}, {"EnemyCar"}, {"EnemyCar"}};

        ui = &world.createObject("UI").addComponent<game::UIManager>();

        // These templates build nothing, so an instance is a bare object that can be found by its
        // name. It has no behaviour of its own to move it or end it, which lets tests compare
        // positions and count what was spawned.
        for (const char* plain : {"Missile", "Blast", "Wreck"}) addPlain(plain);
        for (int i = 0; i < kEffects; ++i) addPlain(effectName(i));
        // Both kinds share one builder and differ just in the droid flag, so a difference in
        // behaviour between them comes from that flag.
        world.templates().add("EnemyCar", [](engine::GameObject& root) { buildCar(root, false); });
        world.templates().add("EnemyDroid", [](engine::GameObject& root) { buildCar(root, true); });
    }

    static std::string effectName(int i) { return "Effect" + std::to_string(i); }

    // The kind must name a template that carries an EnemyCarAI, because the result is dereferenced
    // unchecked. The identity rotation makes the car face +z, towards the player's starting place.
    game::EnemyCarAI& spawnCar(engine::Vec3 at, const char* kind = "EnemyCar") {
        engine::GameObject* car = world.instantiate(kind, at, engine::Quat::identity());
        return *car->getComponent<game::EnemyCarAI>();
    }

    // Live (not yet destroyed) roots of the scene with that name.
    std::vector<engine::GameObject*> roots(const std::string& name) {
        // Searches the top level of the active scene and not the children, so parts such as a
        // car's gun or muzzle are not counted.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : world.scenes().active().roots()) {
            if (root->name() == name && !root->destroyed()) out.push_back(root);
        }
        return out;
    }
    int count(const std::string& name) { return static_cast<int>(roots(name).size()); }

    std::vector<engine::AudioEvent> oneShots(const std::string& clip) {
        // The cast is to a reference, so a world with another audio device throws std::bad_cast
        // here instead of reporting no sounds.
        auto& device =
            dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::of(world).device());
        std::vector<engine::AudioEvent> out;
        for (const auto& e : device.events()) {
            if (e.kind == engine::AudioEvent::Kind::OneShot && e.clip == clip) out.push_back(e);
        }
        return out;
    }

    int coins() { return game::playerPreferenceManagerScript::instance->GetTotalGolds(); }

  private:
    void addPlain(std::string name) {
        world.templates().add(std::move(name), [](engine::GameObject&) {});
    }

    // Makes the smallest controller that accepts the "FireGun" trigger: one parameter and one idle
    // state. There is no transition to use the trigger up, and the firing test reads it back with
    // getBool after the shot.
    static std::shared_ptr<const engine::AnimatorController> gunController() {
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorParameter fire;
        fire.name = "FireGun";
        fire.type = engine::AnimatorParameterType::Trigger;
        controller->parameters.push_back(fire);
        engine::AnimatorState idle;
        idle.name = "Idle";
        engine::AnimatorLayer base;
        base.name = "Base";
        base.states.push_back(idle);
        controller->layers.push_back(base);
        return controller;
    }

    static void buildCar(engine::GameObject& root, bool droid) {
        engine::World& world = root.world();
        root.setTag("Enemy");
        auto& volume = root.addComponent<engine::SphereCollider>();
        volume.setRadius(kVolumeRadius);
        volume.setIsTrigger(true);
        root.addComponent<engine::NavMeshAgent>();
        root.addComponent<engine::AudioSource>();

        engine::GameObject& gun = world.createObject("Gun", &root.transform());
        auto& gunAnimator = gun.addComponent<engine::Animator>();
        gunAnimator.setController(gunController());
        engine::GameObject& muzzle = world.createObject("Muzzle", &gun.transform());
        // Set off from the gun so that a missile starting at the muzzle can be told from one
        // starting at the car's own position.
        muzzle.transform().setLocalPosition({0, 1, 2});
        engine::GameObject& wheels = world.createObject("FrontWheels", &root.transform());
        auto& wheelAnimator = wheels.addComponent<engine::Animator>();
        for (const char* side : {"Left", "Right"}) {
            engine::GameObject& wheel = world.createObject(side, &wheels.transform());
            auto& follower = wheel.addComponent<engine::LookAtTarget>();
            // The followers start switched off, the state of a chasing car. A test that finds them
            // on therefore knows that the car switched them.
            follower.setEnabled(false);
        }
        engine::GameObject& bar = world.createObject("HealthBar", &root.transform());

        auto& ai = root.addComponent<game::EnemyCarAI>();
        ai.EnemyMissileLocation = muzzle.transform();
        ai.EnemyMissile = {"Missile"};
        ai.EnemyMissileFireRate = kFireRate;
        ai.GunAnimator = gunAnimator;
        ai.FrontWheelAnimator = wheelAnimator;
        ai.raysound = "ray";
        ai.droid = droid;

        auto& damage = root.addComponent<game::CarDamageAi>();
        damage.destroyedCar = {"Wreck"};
        damage.blast = {{"Blast"}};
        // Appends Effect0 to Effect6 in order, using the same effectName that registered the
        // templates.
        for (int i = 0; i < kEffects; ++i) damage.Effectblast.push_back({effectName(i)});
        damage.healthbar = bar.addComponent<engine::Image>();
    }
};

}  // namespace car_test
