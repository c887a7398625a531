// Health of enemy cars (CarDamageAi), plain destructible cars (CarDamageNew) and the shared
// enemy/vehicle health (MuscleCarHealthFunctionality).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/CarDamageNew.h"
#include "game/enemies/CarFixture.h"
#include "game/enemies/MuscleCarHealthFunctionality.h"
#include "platform/render/MeshRenderer.h"

namespace {

using car_test::CarWorld;
using engine::Quat;
using engine::Vec3;

// The absolute value matters because a quaternion and its negative describe the same rotation. A
// dot product of 0.9999 allows a difference of about 1.6 degrees.
bool samePose(const engine::Transform& t, Vec3 position, Quat rotation) {
    return engine::distance(t.position(), position) < 1e-4f &&
           std::abs(dot(t.rotation(), rotation)) > 0.9999f;
}

// Adds up the root objects of every effect name, for tests that care how many effects appeared and
// not which one.
int effectCount(CarWorld& w) {
    int n = 0;
    for (int i = 0; i < car_test::kEffects; ++i) n += w.count(CarWorld::effectName(i));
    return n;
}

TEST(CarDamageAi, BarShowsHealthOnAScaleOfHundred) {
    CarWorld w;
    game::EnemyCarAI& car = w.spawnCar({0, 0, -30});
    auto& damage = *car.getComponent<game::CarDamageAi>();
    w.world.advanceFrames(1);
    // The car starts with 40 health, so the bar shows 40 / 100 = 0.4. A hit of 15 leaves 25 and a
    // bar of 0.25, and the bar follows within the call, with no frame in between.
    EXPECT_FLOAT_EQ(damage.healthbar->fillAmount(), 0.4f);
    damage.ReduceEnemyHealth(15);
    EXPECT_FLOAT_EQ(damage.healthbar->fillAmount(), 0.25f);
}

TEST(CarDamageAi, AKillRewardsFiveHundredOnceAndOnlyCarsBringAReplacement) {
    struct Row {
        const char* kind;
        int replacements;
    };
    for (const Row& row : {Row{"EnemyCar", 1}, Row{"EnemyDroid", 0}}) {
        SCOPED_TRACE(row.kind);
        CarWorld w;
        const Quat turned = Quat::euler(0, 90, 0);
        engine::GameObject* car = w.world.instantiate(row.kind, {5, 0, -20}, turned);
        auto& damage = *car->getComponent<game::CarDamageAi>();
        // Two killing hits before the car is gone at the end of the frame.
        damage.ReduceEnemyHealth(50);
        // The first hit already takes the car from 40 to below zero. The second must change
        // nothing: a repeated reward would give 1000 coins, and a repeated death would leave two
        // wrecks.
        damage.ReduceEnemyHealth(50);
        EXPECT_TRUE(damage.dead);
        EXPECT_EQ(w.coins(), 500);
        EXPECT_EQ(w.ui->currentPoints, 500);
        ASSERT_EQ(w.count("Wreck"), 1);
        EXPECT_TRUE(samePose(w.roots("Wreck")[0]->transform(), {5, 0, -20}, turned));
        // The reference turns empty when the car is destroyed, whereas the plain pointer must not
        // be used after the next frame.
        const engine::Ref<engine::GameObject> killed(car);
        w.world.advanceFrames(1);
        EXPECT_FALSE(killed);
        // The replacement comes at the car spawn point.
        const auto cars = w.roots("EnemyCar");
        // The killed car is gone by now, so an EnemyCar found here is the replacement. A droid
        // leaves none.
        ASSERT_EQ(static_cast<int>(cars.size()), row.replacements);
        for (engine::GameObject* c : cars) {
            // The spawn point is about 20 units from where the car died, so half a unit is enough
            // to tell the two apart and still leaves room for movement during the frame.
            EXPECT_LT(engine::distance(c->transform().position(), {0, 0, -40}), 0.5f);
        }
    }
}

TEST(CarDamageAi, ExplosionsSitAboveAndBehindInWorldAxesWhateverTheEffectList) {
    struct Row {
        int effects;
        int shown;
    };
    // Scenes carry seven effects; a shorter list must not be read past its end.
    for (const Row& row : {Row{7, 1}, Row{3, 1}, Row{0, 0}}) {
        SCOPED_TRACE(row.effects);
        CarWorld w;
        engine::GameObject* car =
            w.world.instantiate("EnemyCar", {10, 0, 5}, Quat::euler(0, 90, 0));
        auto& damage = *car->getComponent<game::CarDamageAi>();
        // Shortens the list before the kill, so the choice of effect has to respect the actual
        // length. With an empty list the blast still appears, but no effect does.
        damage.Effectblast.resize(static_cast<size_t>(row.effects));
        // Exactly the starting health: reaching zero counts as a kill.
        damage.ReduceEnemyHealth(40);
        ASSERT_EQ(w.count("Blast"), 1);
        // The car stands at {10, 0, 5}, so the blast sits 1.5 above it and is not turned with it.
        EXPECT_TRUE(samePose(w.roots("Blast")[0]->transform(), {10, 1.5f, 5}, Quat::identity()));
        ASSERT_EQ(effectCount(w), row.shown);
        for (int i = 0; i < row.effects; ++i) {
            for (engine::GameObject* e : w.roots(CarWorld::effectName(i))) {
                // The effect sits 4 up and 2 back along world z, from {10, 0, 5} to {10, 4, 3}.
                // Were the offset turned with the car by 90 degrees, it would shift x instead.
                // Which effect was chosen does not matter, as names that were not used give an
                // empty list.
                EXPECT_TRUE(samePose(e->transform(), {10, 4, 3}, Quat::identity()));
            }
        }
    }
}

TEST(CarDamageAi, CompletingTheLevelRemovesEveryCarAtTheNextFrameWithoutReward) {
    CarWorld w;
    w.spawnCar({0, 0, -30});
    w.spawnCar({10, 0, -30});
    w.spawnCar({-10, 0, -30}, "EnemyDroid");
    w.world.advanceFrames(1);
    // Nothing hits the cars here. They have to notice the flag themselves during the next frame
    // and go without a wreck, blast or coins.
    w.ui->iscomplete = true;
    w.world.advanceFrames(1);
    EXPECT_EQ(w.count("EnemyCar") + w.count("EnemyDroid"), 0);
    EXPECT_EQ(w.count("Wreck") + w.count("Blast"), 0);
    EXPECT_EQ(w.coins(), 0);
    // Another second shows that no replacement arrives late.
    w.world.advanceSeconds(1);
    EXPECT_EQ(w.count("EnemyCar"), 0);
}

TEST(CarDamageNew, RunsOutIntoABlastAWreckAndFiftyPointsOnce) {
    CarWorld w;
    engine::GameObject& car = w.world.createObject("Sedan");
    car.transform().setPosition({4, 0, 2});
    car.transform().setRotation(Quat::euler(0, 30, 0));
    auto& damage = car.addComponent<game::CarDamageNew>();
    damage.blast = {"Blast"};
    damage.destroyedCar = {"Wreck"};

    // The first 30 points leave the car standing and the second 30 destroy it. The third hit lands
    // on a car already destroyed and must add no coins and no second wreck.
    damage.ReduceEnemyHealth(30);
    EXPECT_EQ(w.count("Blast"), 0);
    damage.ReduceEnemyHealth(30);
    damage.ReduceEnemyHealth(30);
    EXPECT_EQ(w.coins(), 50);
    ASSERT_EQ(w.count("Wreck"), 1);
    EXPECT_TRUE(samePose(w.roots("Wreck")[0]->transform(), {4, 0, 2}, Quat::euler(0, 30, 0)));
    // The blast appears 1 above the car and unturned, while the wreck takes over the car's full
    // pose.
    EXPECT_TRUE(samePose(w.roots("Blast")[0]->transform(), {4, 1, 2}, Quat::identity()));
    w.world.advanceFrames(1);
    EXPECT_EQ(w.count("Sedan"), 0);
}

TEST(MuscleCarHealth, AVehicleTurnsIntoOneWreckAtOnce) {
    CarWorld w;
    engine::GameObject& truck = w.world.createObject("Truck");
    truck.transform().setPosition({-6, 0, 3});
    truck.transform().setRotation(Quat::euler(0, 45, 0));
    auto& renderer = truck.addComponent<engine::MeshRenderer>();
    // The health, collider and obstacle sit on a child, while the renderer sits on the truck above
    // it. The death therefore has to reach the parent to hide it.
    engine::GameObject& body = w.world.createObject("Body", &truck.transform());
    body.setTag("Vehicle");
    auto& box = body.addComponent<engine::BoxCollider>();
    auto& obstacle = body.addComponent<engine::NavMeshSource>();
    obstacle.walkable = false;
    auto& health = body.addComponent<game::MuscleCarHealthFunctionality>();
    health.EnemyHealth = 20;
    health.DestroyedCar = {"Wreck"};

    health.ReduceEnemyHealth(10);
    // 20 - 10 leaves 10, so the vehicle survives. The next hit brings it to exactly zero and kills
    // it.
    EXPECT_EQ(w.count("Wreck"), 0);
    // Two killing hits in one frame leave one wreck.
    health.ReduceEnemyHealth(10);
    health.ReduceEnemyHealth(10);
    ASSERT_EQ(w.count("Wreck"), 1);
    EXPECT_TRUE(samePose(w.roots("Wreck")[0]->transform(), {-6, 0, 3}, Quat::euler(0, 45, 0)));
    // Collider, obstacle and renderer must be off at once, before a frame runs, so the old vehicle
    // does not overlap its wreck.
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(obstacle.enabled());
    EXPECT_FALSE(renderer.enabled());
    w.world.advanceFrames(1);
    // Only the body goes. The truck object remains, which is why it can still be read here.
    EXPECT_EQ(truck.transform().childCount(), 0);
}

// Pointers into one enemy built by makeEnemy. The world owns everything, so none of them may be
// used once the Tank object is gone.
struct Enemy {
    engine::GameObject* object;
    game::MuscleCarHealthFunctionality* health;
    engine::BoxCollider* trigger;
    engine::BoxCollider* body;
    game::EnemyCarAI* ai;
    engine::GameObject* canvas;
    engine::GameObject* shell;
    engine::GameObject* blastPoint;
};

Enemy makeEnemy(CarWorld& w, bool withAudio) {
    engine::GameObject& o = w.world.createObject("Tank");
    o.setTag("Enemy");
    o.transform().setPosition({3, 0, -8});
    // With playOnAwake off, the source does not start by itself.
    if (withAudio) o.addComponent<engine::AudioSource>().playOnAwake = false;
    // Both colliders are of the same type on the same object, so the health component is given
    // each one by pointer further down.
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setIsTrigger(true);
    auto& body = o.addComponent<engine::BoxCollider>();
    auto& ai = o.addComponent<game::EnemyCarAI>();
    engine::GameObject& canvas = w.world.createObject("HealthCanvas", &o.transform());
    engine::GameObject& shell = w.world.createObject("Shell", &o.transform());
    engine::GameObject& point = w.world.createObject("BlastPoint", &o.transform());
    // The tank stands unturned at {3, 0, -8}, so the blast point lies at {3, 2, -7}. The gap lets
    // the test tell which of the two places a blast used.
    point.transform().setLocalPosition({0, 2, 1});
    auto& health = o.addComponent<game::MuscleCarHealthFunctionality>();
    health.EnemyHealth = 30;
    health.HealthCanvas = &canvas;
    health.BlastObject = {"Blast"};
    health.BlastLocation = &point;
    health.DestructionObjectB = &shell;
    health.TriggerCollider = &trigger;
    health.BodyCollider = &body;
    health.BlastSound = "boom";
    return {&o, &health, &trigger, &body, &ai, &canvas, &shell, &point};
}

TEST(MuscleCarHealth, EnemiesBlowUpFallSilentAndGoTwoAndAHalfSecondsLater) {
    struct Row {
        const char* name;
        bool towerGun;
        bool robot;
        bool audio;
        bool blastLocation;
    };
    const Row rows[] = {{"car", false, false, true, true},
                        {"tower gun", true, false, true, true},
                        {"robot", false, true, true, true},
                        // Missing scene links must not keep the enemy alive.
                        {"no audio, no blast point", false, false, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CarWorld w;
        Enemy e = makeEnemy(w, row.audio);
        e.health->TowerGun = row.towerGun;
        e.health->RobotEnemy = row.robot;
        if (!row.blastLocation) e.health->BlastLocation = nullptr;
        w.world.advanceFrames(1);

        e.health->ReduceEnemyHealth(20);
        EXPECT_EQ(w.count("Blast"), 0);
        e.health->ReduceEnemyHealth(20);
        // 30 - 20 - 20 = -10. The third hit comes after death and must leave the health at -10,
        // not -30, and add no second blast.
        e.health->ReduceEnemyHealth(20);
        EXPECT_FLOAT_EQ(e.health->EnemyHealth, -10);
        EXPECT_TRUE(e.health->Dead);
        ASSERT_EQ(w.count("Blast"), 1);
        // A tower gun, or an enemy without a blast point, blows up at its own position {3, 0, -8}.
        // The others use the blast point at {3, 2, -7}.
        const engine::Transform& at =
            row.towerGun || !row.blastLocation ? e.object->transform() : e.blastPoint->transform();
        EXPECT_TRUE(samePose(w.roots("Blast")[0]->transform(), at.position(), at.rotation()));
        EXPECT_FALSE(e.canvas->activeSelf());
        EXPECT_FALSE(e.trigger->enabled());
        EXPECT_FALSE(e.body->enabled());
        // A robot keeps its AI component enabled and hides its shell. For the other rows it is the
        // reverse.
        EXPECT_EQ(e.ai->enabled(), row.robot);
        EXPECT_EQ(e.shell->activeSelf(), !row.robot);

        const auto booms = w.oneShots("boom");
        // Without an audio source there is no boom, yet the rest of the death must still run.
        ASSERT_EQ(booms.size(), row.audio ? 1u : 0u);
        if (row.audio) {
            EXPECT_FLOAT_EQ(booms[0].volume, 0.7f);
            // The pitch is checked as a range, as the test does not count on one fixed value.
            EXPECT_GE(booms[0].pitch, 0.8f);
            EXPECT_LE(booms[0].pitch, 1.2f);
        }

        // At 1.6 s the blast is gone but the enemy object is still there. At 2.6 s it has gone
        // too, which brackets the removal at two and a half seconds.
        w.world.advanceSeconds(1.6);
        EXPECT_EQ(w.count("Blast"), 0);
        EXPECT_EQ(w.count("Tank"), 1);
        w.world.advanceSeconds(1.0);
        EXPECT_EQ(w.count("Tank"), 0);
    }
}

}  // namespace
