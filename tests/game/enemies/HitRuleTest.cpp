// The projectile hit rule the game installs in the weapon package, and the effects pack's
// projectile hurting the player.
#include <gtest/gtest.h>

#include <string>

#include "DamageFixture.h"
#include "game/enemies/CarDamageAi.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/DamageManager_Car.h"
#include "game/enemies/DamageManager_Robot.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/enemies/ProjectileHitRule.h"
#include "platform/core/Log.h"
#include "platform/packages/EffectProjectile.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::DamagePack;
using engine::GameObject;

// Drives the hit rule two ways: the first two tests call it directly on hand-built targets, and
// the last two let projectiles fly until they collide. The fixture's session supplies the world
// and the player, who is passed as the source of the direct hits. Its builders vary the tag and
// the damage components separately, because both decide how often one hit counts. No time passes
// in the direct tests, so what they read is the immediate effect of the call.
class HitRule : public ::testing::Test {
  protected:
    damage_test::Session s;
    engine::World& world = s.world;

    GameObject& robot(const char* tag, bool withReceiver) {
        GameObject& o = world.createObject("EnemyRobot");
        o.setTag(tag);
        auto& mind = o.addComponent<game::EnemyRobotShooter>();
        mind.setEnabled(false);
        mind.isTarget = true;
        // The shooter is added first because the health component needs a reference to it.
        o.addComponent<game::EnemyFireGroundedRobot>().eRS = mind;
        if (withReceiver) o.addComponent<game::DamageManager_Robot>();
        return o;
    }
    // A hit on this car shows in two places, the health of CarDamageAi and the counter of
    // DamageManager_Car, so the table below measures each on its own car.
    GameObject& enemyCar(const char* tag) {
        GameObject& o = world.createObject("EnemyCar");
        o.setTag(tag);
        o.addComponent<game::CarDamageAi>();
        o.addComponent<game::DamageManager_Car>();
        return o;
    }
    GameObject& props(const char* tag) {
        GameObject& o = world.createObject("Props");
        o.setTag(tag);
        o.addComponent<game::DamageManager>();
        return o;
    }
};

TEST_F(HitRule, EachTargetLosesWhatItsTagAndReceiversSay) {
    struct Case {
        const char* name;
        GameObject* target;
        // A plain function pointer, so the lambdas assigned to it can't capture anything. Most
        // return the health lost, but carCounter returns the counter itself.
        float (*lost)(GameObject&);
        float expected;
    };
    auto robotLoss = [](GameObject& o) {
        return 100 - o.getComponent<game::EnemyFireGroundedRobot>()->enemyHealth;
    };
    auto carLoss = [](GameObject& o) { return 40 - o.getComponent<game::CarDamageAi>()->health; };
    auto carCounter = [](GameObject& o) {
        return static_cast<float>(o.getComponent<game::DamageManager_Car>()->HP);
    };
    auto propsLoss = [](GameObject& o) {
        return static_cast<float>(100 - o.getComponent<game::DamageManager>()->HP);
    };
    // Each row builds its own target, so hits never add up across rows. With 10 damage, a tagged
    // robot with a receiver loses 10 + 10 = 20, either route alone costs 10, and neither leaves it
    // at 0. The car's counter ends at 10 - 10 = 0.
    const Case cases[] = {
        // Through the message and again directly.
        {"enemy robot with a receiver", &robot("Enemy", true), robotLoss, 20},
        {"enemy robot", &robot("Enemy", false), robotLoss, 10},
        {"untagged robot with a receiver", &robot("Untagged", true), robotLoss, 10},
        {"robot, not tagged Enemy", &robot("Untagged", false), robotLoss, 0},
        {"enemy car", &enemyCar("Enemy"), carLoss, 10},
        // Set to the damage by the message, lowered by it directly.
        {"enemy car's receiver", &enemyCar("Enemy"), carCounter, 0},
        {"traffic car", &props("TrafficCar"), propsLoss, 20},
        {"untagged props", &props("Untagged"), propsLoss, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::projectileHitRule(*c.target, DamagePack{10, s.player});
        EXPECT_FLOAT_EQ(c.lost(*c.target), c.expected);
    }
}

TEST_F(HitRule, ObjectsWithoutReceiversIgnoreHits) {
    // Capturing starts before the objects exist, so a message logged while they are set up would
    // fail the test too.
    engine::LogCapture log;
    for (const char* tag : {"Enemy", "TrafficCar", "Untagged"}) {
        GameObject& o = world.createObject("Rock");
        o.setTag(tag);
        game::projectileHitRule(o, DamagePack{10, s.player});
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(HitRule, ALauncherShotGoesThroughTheGamesRule) {
    // The launcher refers to its projectile by template name, so "Round" is registered before the
    // shot.
    world.templates().add("Round", [](GameObject& root) {
        auto& ball = root.addComponent<engine::SphereCollider>();
        ball.setRadius(0.1f);
        ball.setIsTrigger(true);
    });
    GameObject& car = props("TrafficCar");
    car.transform().setPosition({0, 1, 20});
    // Centred on z 20 and 4 deep, the box has its near face at z 18, 6 units ahead of the muzzle
    // and level with it.
    car.addComponent<engine::BoxCollider>().setSize({2, 2, 4});
    auto& gun = s.player->addComponent<engine::WeaponLauncher>();
    gun.projectile = {"Round"};
    gun.damage = 30;
    gun.muzzle = &world.createObject("Muzzle", &s.player->transform());
    gun.muzzle->transform().setPosition({0, 1, 12});
    // Set in world space, so the shot flies along +z towards the car whichever way the player
    // faces.
    gun.muzzle->transform().setRotation(engine::Quat::identity());
    ASSERT_TRUE(gun.shoot());
    world.advanceSeconds(0.5);
    auto& d = *car.getComponent<game::DamageManager>();
    // The 30 damage counts twice, as in the traffic car row above: 100 - 2 * 30 = 40.
    EXPECT_EQ(d.HP, 40);
    EXPECT_EQ(d.LatestHit.get(), s.player);
}

TEST_F(HitRule, EffectProjectilesHurtThePlayerThroughTheSession) {
    GameObject& bolt = world.createObject("Bolt");
    bolt.transform().setPosition({0, 0, 5});
    auto& volume = bolt.addComponent<engine::SphereCollider>();
    volume.setRadius(0.2f);
    volume.setIsTrigger(true);
    // Only the speed is set here, so the expected health below depends on the projectile's default
    // damage.
    bolt.addComponent<engine::EffectProjectile>().speed = 20;
    world.advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(s.health(), 98.5f);
}

}  // namespace
