// The damage receivers: hit points and wrecks of traffic cars and props, and the enemy
// receivers that hand projectile hits to the enemies' health.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "DamageFixture.h"
#include "game/enemies/CarDamageAi.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/DamageManager_Car.h"
#include "game/enemies/DamageManager_Robot.h"
#include "game/enemies/DamageManager_TrafficCar.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "platform/packages/ObjectPool.h"

namespace {

using damage_test::DeathLog;
using engine::DamagePack;
using engine::GameObject;

enum class Receiver { Props, TrafficCar };

// Gives each test a fresh session with templates for both receiver kinds. Props and traffic cars
// have separate component types, so hp and punch look up whichever one the object carries, and one
// test body can run over both.
class DamageReceivers : public ::testing::Test {
  protected:
    damage_test::Session s;
    // Members are initialised in the order they are declared, so the session must stay above this
    // reference and the shooter, which are both taken from its world.
    engine::World& world = s.world;
    GameObject* shooter = &world.createObject("Shooter");

    void SetUp() override {
        world.templates().add("Props", [](GameObject& root) { build(root, Receiver::Props); });
        world.templates().add("Traffic",
                              [](GameObject& root) { build(root, Receiver::TrafficCar); });
    }
    static void build(GameObject& root, Receiver kind) {
        // Both kinds get the same tag, death log and effect names, so whatever differs between
        // them in a test comes from the receiver component.
        root.setTag("TrafficCar");
        root.addComponent<DeathLog>();
        if (kind == Receiver::Props) {
            auto& d = root.addComponent<game::DamageManager>();
            d.Effect = {"Explosion"};
            d.destroyedvehicle = {"Wreck"};
        } else {
            auto& d = root.addComponent<game::DamageManager_TrafficCar>();
            d.Effect = {"Explosion"};
            d.destroyedvehicle = {"Wreck"};
        }
    }
    // A car placed by the scene or, pooled, by the traffic spawner's pool.
    GameObject& car(Receiver kind, bool pooled) {
        // Scene cars go through the same spawn call as pooled ones; makePoolable is what makes the
        // difference. The position and the 90 degree turn are fixed because the wreck test expects
        // the explosion and the wreck to take them over.
        const char* name = kind == Receiver::Props ? "Props" : "Traffic";
        engine::ObjectPools& pools = engine::ObjectPools::of(world);
        if (pooled) pools.makePoolable(name);
        return *pools.spawn(name, {5, 0, 3}, engine::Quat::euler(0, 90, 0));
    }
    static int hp(GameObject& o) {
        // The object must carry one of the two receivers, since the second lookup is dereferenced
        // unchecked. The same holds for punch.
        if (auto* d = o.getComponent<game::DamageManager>()) return d->HP;
        return o.getComponent<game::DamageManager_TrafficCar>()->HP;
    }
    static void punch(GameObject& o, int damage) {
        if (auto* d = o.getComponent<game::DamageManager>()) return d->ApplyDamage(damage);
        o.getComponent<game::DamageManager_TrafficCar>()->ApplyDamage(damage);
    }
    static int deaths(GameObject& o) { return o.getComponent<DeathLog>()->deaths; }
};

// One hit of 100 wrecks each car. Scene props pay 50 and pooled props nothing, while a traffic car
// pays 100 either way and also schedules the voice-over. Hit points stay at 0 only for scene
// props; the other three are back at 100 straight after the wreck.
TEST_F(DamageReceivers, AWreckLeavesExplosionAndWreckAndPaysByKind) {
    struct Case {
        const char* name;
        Receiver kind;
        bool pooled;
        int points;
        bool voiceOver;
        int hpAfter;
    };
    const Case cases[] = {
        {"props", Receiver::Props, false, 50, false, 0},
        {"pooled props", Receiver::Props, true, 0, false, 100},
        {"traffic car", Receiver::TrafficCar, false, 100, true, 100},
        {"pooled traffic car", Receiver::TrafficCar, true, 100, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = car(c.kind, c.pooled);
        // The cases share one session and its points add up (50, 50, 150, 250), so each case
        // checks the difference.
        const int before = s.points();
        // Clears a voice-over still pending from an earlier case. Without this, the one scheduled
        // by the scene traffic car could satisfy the check for the pooled one.
        s.ui->cancelInvoke();
        punch(o, 100);
        EXPECT_EQ(s.points() - before, c.points);
        EXPECT_EQ(s.ui->isInvoking("VoiceOverSOunds"), c.voiceOver);
        EXPECT_FALSE(o.activeSelf());
        // A pooled wreck goes back to its pool and counts as one idle instance, while a scene
        // wreck leaves the pool empty. Both are inactive by now, so activeSelf alone would not
        // tell them apart.
        EXPECT_EQ(engine::ObjectPools::of(world).idleCount(o.name()), c.pooled ? 1u : 0u);
        EXPECT_EQ(hp(o), c.hpAfter);
        EXPECT_EQ(deaths(o), 1);
        for (const char* left : {"Explosion", "Wreck"}) {
            ASSERT_EQ(s.count(left), 1) << left;
            GameObject& made = *s.roots(left)[0];
            EXPECT_TRUE(engine::approximately(made.transform().position(), {5, 0, 3}));
            EXPECT_NEAR(made.transform().eulerAngles().y, 90, 1e-3f);
            // Each case expects exactly one explosion and one wreck, so what this one left must go
            // before the next.
            world.destroy(made);
        }
        world.step();
    }
}

// Takes 100 down by 60 to 40 and then by 40 to exactly 0, which must already count as wrecked. A
// further hit on the wreck must not pay, report a death or spawn effects again.
TEST_F(DamageReceivers, HitPointsRunDownToZeroAndNotBelow) {
    for (Receiver kind : {Receiver::Props, Receiver::TrafficCar}) {
        SCOPED_TRACE(kind == Receiver::Props ? "props" : "traffic car");
        GameObject& o = car(kind, false);
        punch(o, 60);
        EXPECT_EQ(hp(o), 40);
        EXPECT_TRUE(o.activeSelf());
        punch(o, 40);  // exactly 0 wrecks
        EXPECT_FALSE(o.activeSelf());
        EXPECT_EQ(deaths(o), 1);
        // A second hit of the same moment (another hit volume, a queued contact).
        const int points = s.points();
        // The direct call reaches the receiver although its object is inactive. A traffic car has
        // its 100 hit points back by now, so this hit would be lethal by the numbers alone; the
        // receiver needs more than the hit points to know that it is already wrecked.
        punch(o, 100);
        EXPECT_EQ(deaths(o), 1);
        EXPECT_EQ(s.points(), points);
        EXPECT_EQ(s.count("Explosion"), 1);
        for (const char* left : {"Explosion", "Wreck"}) world.destroy(*s.roots(left)[0]);
        world.step();
    }
}

// The three hits add up to 45 and leave 55 of 100. Only the DamagePack names a shooter, and the
// plain number that follows it must not clear the recorded one.
TEST_F(DamageReceivers, OnlyProjectileHitsRecordTheShooter) {
    GameObject& o = car(Receiver::Props, false);
    auto& d = *o.getComponent<game::DamageManager>();
    d.ApplyDamage(10);
    EXPECT_EQ(d.LatestHit.get(), nullptr);
    // The same message name serves both overloads, and the payload decides which one runs: a
    // DamagePack wrapped in std::any here, a bare int below.
    o.sendMessage("ApplyDamage", engine::Value(std::any(DamagePack{15, shooter})));
    EXPECT_EQ(d.LatestHit.get(), shooter);
    o.sendMessage("ApplyDamage", engine::Value(20));  // the int overload, by message
    EXPECT_EQ(d.HP, 55);
    EXPECT_EQ(d.LatestHit.get(), shooter);
}

TEST_F(DamageReceivers, APooledTrafficCarComesBackWhole) {
    GameObject& o = car(Receiver::TrafficCar, true);
    auto& d = *o.getComponent<game::DamageManager_TrafficCar>();
    d.ApplyDamage(120);
    ASSERT_FALSE(o.activeSelf());
    // The second spawn must hand back the same object, or d would belong to a different car and
    // the checks below would prove nothing about reuse.
    ASSERT_EQ(&car(Receiver::TrafficCar, true), &o);
    EXPECT_EQ(d.temphp, 100);
    // From a full 100 this leaves 40. Had the car kept the -20 of its first life, it would be
    // wrecked again at once.
    d.ApplyDamage(60);
    EXPECT_EQ(d.HP, 40);
    EXPECT_TRUE(o.activeSelf());
}

TEST_F(DamageReceivers, TrafficCarTakesItsFullHitPointsFromTemphp) {
    GameObject& o = world.createObject("Van");
    // The object is inactive while the component is added, so temphp can be set before activation
    // copies it into HP. After the wreck HP is 60 again and not 100, so temphp is also what it is
    // restored from.
    o.setActive(false);
    auto& d = o.addComponent<game::DamageManager_TrafficCar>();
    d.temphp = 60;
    o.setActive(true);
    EXPECT_EQ(d.HP, 60);
    d.ApplyDamage(60);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(d.HP, 60);
    EXPECT_EQ(s.points(), 100);
}

// An enemy robot that has noticed the player (it cannot be hurt before), and an enemy car.
class DamageEnemyReceivers : public ::testing::Test {
  protected:
    damage_test::Session s;
    GameObject& robot = s.world.createObject("EnemyRobot");
    GameObject& car = s.world.createObject("EnemyCar");

    // The robot's mind is disabled so that it does not act by itself, and isTarget is set by hand
    // because the robot's health ignores damage without it. The health component reads that flag
    // through its eRS link, so the link must be set as well.
    void SetUp() override {
        auto& mind = robot.addComponent<game::EnemyRobotShooter>();
        mind.setEnabled(false);
        mind.isTarget = true;
        robot.addComponent<game::EnemyFireGroundedRobot>().eRS = mind;
        robot.addComponent<game::DamageManager_Robot>();
        car.addComponent<game::CarDamageAi>();
        car.addComponent<game::DamageManager_Car>();
    }
    float robotHealth() { return robot.getComponent<game::EnemyFireGroundedRobot>()->enemyHealth; }
    float carHealth() { return car.getComponent<game::CarDamageAi>()->health; }
};

// A hit that arrives as a DamagePack is passed on to the enemy's own health: 100 - 7 = 93 for the
// robot and 40 - 7 = 33 for the car. A direct call with a number changes just the receiver's
// counter, 7 - 5 = 2, and leaves the health alone.
TEST_F(DamageEnemyReceivers, ProjectileHitsGoToTheEnemysHealthAndDirectHitsDoNot) {
    auto& r = *robot.getComponent<game::DamageManager_Robot>();
    auto& c = *car.getComponent<game::DamageManager_Car>();
    for (GameObject* o : {&robot, &car}) {
        o->sendMessage("ApplyDamage", engine::Value(std::any(DamagePack{7, nullptr})));
    }
    // The receiver's counter takes the hit's damage, not what is left.
    EXPECT_EQ(r.HP, 7);
    EXPECT_EQ(c.HP, 7);
    EXPECT_FLOAT_EQ(robotHealth(), 93);
    EXPECT_FLOAT_EQ(carHealth(), 33);

    r.ApplyDamage(5);
    c.ApplyDamage(5);
    EXPECT_EQ(r.HP, 2);
    EXPECT_EQ(c.HP, 2);
    EXPECT_FLOAT_EQ(robotHealth(), 93);
    EXPECT_FLOAT_EQ(carHealth(), 33);
    // Below 0 the counter stops.
    r.ApplyDamage(5);
    r.ApplyDamage(5);
    // The first of the two calls takes 2 down to -3. The second finds the counter already below 0
    // and changes nothing, or it would read -8.
    EXPECT_EQ(r.HP, -3);
}

}  // namespace
