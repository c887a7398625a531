// What a level holds besides its ground and enemies, met as a player meets it: the fall
// out of the world, the water, the sky, the turtle, the parked props
// with health of their own, the armoured packs of the heavy robots, the flyers' heads and
// the field cleared at the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelFeatures.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/enemies/ProjectileHitRule.h"
#include "game/forms/TurtleAttack.h"
#include "game/forms/WeatherFeels.h"
#include "game/session/GamePlayFixture.h"
#include "game/session/OutOfPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using gameplay_test::GamePlay;

constexpr int kLevelWithEverything = 10;  // its layout's props, and enemy cars

GameObject& child(GameObject& parent, const std::string& name) {
    engine::Transform* found = parent.transform().find(name);
    EXPECT_NE(found, nullptr) << name;
    return found->gameObject();
}

std::vector<GameObject*> children(GameObject& parent, const std::string& name) {
    std::vector<GameObject*> out;
    for (int i = 0; i < parent.transform().childCount(); ++i) {
        GameObject& c = parent.transform().child(i).gameObject();
        if (c.name() == name && !c.destroyed()) out.push_back(&c);
    }
    return out;
}

void hit(GameObject& target, int damage) {
    engine::DamagePack pack;
    pack.Damage = damage;
    game::projectileHitRule(target, pack);
}

TEST(LevelFeatures, TheEdgeTheWaterTheSkyAndTheTurtle) {
    GamePlay g;
    g.start({{game::keys::kCurrentLevel, kLevelWithEverything}});
    GameObject& level = *g.gm().activeLevel;
    GameObject& turtle = child(level, content::kTurtle);
    const Vec3 turtleStart = turtle.transform().position();
    GameObject& fire = *turtle.getComponent<game::TurtleAttack>()->turtlefire;
    bool breathed = false;
    for (int frame = 0; frame < 600; ++frame) {
        g.world.advanceFrames(1);
        breathed = breathed || fire.activeSelf();
    }
    // The water scrolls, the sky turns, the turtle walks and now and then breathes fire.
    const engine::Vec2 offset =
        child(level, "Water").getComponent<engine::MeshRenderer>()->textureOffset;
    EXPECT_NEAR(offset.x, 0.75f, 0.01f);
    EXPECT_NEAR(offset.y, 0.5f, 0.01f);
    const float drift = level.getComponent<game::WeatherFeels>()->SkyMoveSpeedMultiplier;
    EXPECT_GT(drift, 0);
    EXPECT_NEAR(engine::Material::sky(g.world).getFloat("_Rotation"), g.world.time().time() * drift,
                1e-3f);
    EXPECT_TRUE(breathed);
    EXPECT_GT(engine::distance(turtle.transform().position(), turtleStart), 3.0f);
    EXPECT_FALSE(turtle.getComponent<engine::AudioSource>()->played().empty());

    // A player falling out of the world passes the band below it (noted as it leaves)
    // and then meets the catch volume.
    auto& band = *child(level, "FallBand").getComponent<game::OutOfPlay>();
    engine::LogCapture log;
    GameObject& player = *g.gm().activePlayer;
    player.getComponent<engine::Rigidbody>()->setIsKinematic(true);
    for (float y : {-20.0f, -70.0f}) {
        player.transform().setPosition({0, y, 0});
        g.world.advanceFrames(3);
        EXPECT_FALSE(band.once) << y;
    }
    player.transform().setPosition({0, -90, 0});
    g.world.advanceFrames(3);
    EXPECT_TRUE(band.once);
    EXPECT_EQ(log.count("Activate"), 0);
    player.transform().setPosition({0, -100, 0});
    g.world.advanceFrames(3);
    EXPECT_EQ(log.count("Activate"), 1);
}

TEST(LevelFeatures, ParkedPropsAndArmouredPacksTakeProjectileHitsThemselves) {
    GamePlay g;
    g.start({{game::keys::kCurrentLevel, kLevelWithEverything}});
    GameObject& level = *g.gm().activeLevel;
    auto points = [&] { return g.ui().currentPoints; };

    // Traffic from the pool goes back to it: a van unpaid, a car with its 100 as ever.
    struct Traffic {
        const char* kind;
        int pooledPays;
    };
    for (const Traffic& t : {Traffic{content::kParkedVan, 0}, Traffic{content::kTrafficCar, 100}}) {
        SCOPED_TRACE(t.kind);
        GameObject* pooled = nullptr;
        for (GameObject* car : children(level, t.kind)) {
            if (car->getComponent<engine::PoolMember>()) pooled = car;
        }
        ASSERT_NE(pooled, nullptr);
        const int before = points();
        hit(*pooled, 1000);
        EXPECT_FALSE(pooled->activeSelf());
        EXPECT_EQ(engine::ObjectPools::of(g.world).idleCount(t.kind), 1u);
        EXPECT_EQ(points() - before, t.pooledPays);
    }

    // A truck turns into its wreck at once; a parked car takes 40 and pays 50.
    GameObject& truck = child(level, content::kParkedTruck);
    const Vec3 truckAt = truck.transform().position();
    hit(truck, 1000);
    g.world.advanceFrames(1);
    EXPECT_TRUE(children(level, content::kParkedTruck).empty());
    bool wreckThere = false;
    for (GameObject* root : g.world.scenes().active().roots()) {
        wreckThere |= root->name() == "CarWreck" &&
                      engine::distance(root->transform().position(), truckAt) < 0.5f;  // it judders
    }
    EXPECT_TRUE(wreckThere);
    GameObject& car = child(level, content::kParkedCar);
    hit(car, 30);
    g.world.advanceFrames(1);
    EXPECT_EQ(children(level, content::kParkedCar).size(), 1u);
    hit(car, 10);
    g.world.advanceFrames(1);
    EXPECT_TRUE(children(level, content::kParkedCar).empty());
    EXPECT_EQ(points(), 150);  // the pooled car's 100, the parked car's 50

    // A hit on a heavy robot's pack costs its health the damage, once.
    GameObject& heavy = *g.world.instantiate("EnemyRobotHeavy", {30, 0, 30}, {});
    heavy.getComponent<game::EnemyRobotShooter>()->isTarget = true;  // it has seen the player
    auto& health = *heavy.getComponent<game::EnemyFireGroundedRobot>();
    const float before = health.enemyHealth;
    hit(child(heavy, "Backpack"), 50);
    EXPECT_FLOAT_EQ(health.enemyHealth, before - 50);
}

TEST(LevelFeatures, AtTheWinTheFieldIsClearedAndTheDialogHidesTheBanner) {
    GamePlay g;
    g.start({{game::keys::kCurrentLevel, kLevelWithEverything}});
    g.world.advanceSeconds(3);  // the first wave is out
    ASSERT_GT(g.enemyCount(), 0);
    g.ui().AddToReward(g.gm().levelStats->pointsToWin, false);
    g.world.advanceFrames(3);
    for (GameObject* enemy : g.enemies()) EXPECT_FALSE(enemy->activeSelf()) << enemy->name();
    g.world.advanceSeconds(1);
    EXPECT_TRUE(g.shown(g.ui().victoryImg));
    g.world.advanceSeconds(4.1);
    ASSERT_TRUE(g.shown(g.ui().WinDialouge));
    EXPECT_FALSE(g.shown(g.ui().victoryImg));
    EXPECT_FALSE(g.shown(g.gm().minimapController->gameObject()));
}

TEST(LevelFeatures, AHeavyMissileOnAFlyersHeadOnlyGrazesIt) {
    struct Case {
        const char* name;
        const char* part;  // what the missile flies at
        float damage;
    };
    const Case cases[] = {{"head", "Head", 0.1f}, {"body", "AimPoint", 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlay g;
        g.start({{game::keys::kMode, 2}, {game::keys::kAir, 0}});
        GameObject& dragon = *g.gm().activePlayer;
        dragon.getComponent<engine::Rigidbody>()->setIsKinematic(true);
        dragon.transform().setPosition({-70, 20, -60});
        g.world.advanceFrames(1);
        const Vec3 at = child(dragon, c.part).transform().position();
        // From the front for the head, from the side for the body, so it meets that first.
        const Vec3 from = at + (c.part == std::string("Head") ? Vec3{0, 0, 6} : Vec3{6, 0, 0});
        g.world.instantiate("EnemyMissileHeavy", from, engine::Quat::lookRotation(at - from));
        const float before = g.gm().playerHealth;
        g.world.advanceSeconds(1);
        EXPECT_NEAR(before - g.gm().playerHealth, c.damage, 1e-4f);
    }
}

}  // namespace
