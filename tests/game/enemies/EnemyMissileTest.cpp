// Enemy missiles: the launch impulse, the player hits of both variants and the lifetime.
#include <gtest/gtest.h>

#include <string>

#include "DamageFixture.h"
#include "game/enemies/EnemyMissileObject.h"
#include "game/enemies/EnemyMissileObject_1.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class EnemyMissile : public ::testing::Test {
  protected:
    damage_test::Session s;
    engine::World& world = s.world;

    void SetUp() override {
        world.templates().add("Missile", [](GameObject& root) {
            body(root);
            root.addComponent<game::EnemyMissileObject>().HitParticles = {"Sparks"};
        });
        world.templates().add("Missile_1", [](GameObject& root) {
            body(root);
            root.addComponent<game::EnemyMissileObject_1>().blast = {"Blast"};
        });
    }
    static void body(GameObject& root) {
        auto& volume = root.addComponent<engine::SphereCollider>();
        volume.setRadius(0.3f);
        volume.setIsTrigger(true);
        root.addComponent<engine::Rigidbody>().setUseGravity(false);
    }
    // Fired from the origin along +z, towards the player at z 10.
    GameObject& fire(const char* kind, Vec3 at = {}) {
        return *world.instantiate(kind, at, engine::Quat::identity());
    }
    GameObject& bodyPart(const char* name, const char* tag, Vec3 at) {
        GameObject& o = world.createObject(name, &s.player->transform());
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
        return o;
    }
};

TEST_F(EnemyMissile, FliesStraightFromOneImpulseAndExpires) {
    struct Case {
        const char* kind;
        int lifetimeFrames;
    };
    for (const Case& c : {Case{"Missile", 180}, Case{"Missile_1", 120}}) {
        SCOPED_TRACE(c.kind);
        GameObject& m = fire(c.kind, {50, 0, 0});  // nowhere near the player
        world.advanceFrames(2);  // the impulse of the first frame acts in the next step
        EXPECT_TRUE(engine::approximately(m.getComponent<engine::Rigidbody>()->velocity(),
                                          {0, 0, 33}, 1e-3f));
        // Counted from its first frame.
        world.advanceFrames(c.lifetimeFrames - 2);
        EXPECT_EQ(s.count(c.kind), 1);
        world.advanceFrames(1);
        EXPECT_EQ(s.count(c.kind), 0);
    }
    EXPECT_FLOAT_EQ(s.health(), 100);
}

TEST_F(EnemyMissile, HurtsThePlayerOnceHoweverManyOfItsCollidersItTouches) {
    bodyPart("Shoulder", "Player", {0, 1.2f, 10});
    bodyPart("Arm", "Player", {0, 0, 11.5f});
    fire("Missile");
    world.advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(s.health(), 98.5f);
    ASSERT_EQ(s.count("Sparks"), 1);
    const engine::Transform& sparks = s.roots("Sparks")[0]->transform();
    // Over whichever player collider came first, turned as it is.
    const Vec3 at = sparks.position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_TRUE(at.y == 1 || at.y == 2.2f) << at.y;
    EXPECT_NEAR(sparks.eulerAngles().y, 30, 1e-3f);
}

TEST_F(EnemyMissile, EndsATenthOfASecondAfterTheHit) {
    GameObject& m = fire("Missile", {0, 0, 8.9f});  // touching the player at once
    world.advanceFrames(2);                         // the first physics step after its first frame
    ASSERT_TRUE(m.getComponent<game::EnemyMissileObject>()->once);
    world.advanceFrames(5);
    EXPECT_EQ(s.count("Missile"), 1);
    world.advanceFrames(1);
    EXPECT_EQ(s.count("Missile"), 0);
}

TEST_F(EnemyMissile, TheSecondVariantBlowsUpOnThePlayerAndStingsHeads) {
    struct Case {
        const char* tag;
        float damage;
        int blasts;
        bool flies;
    };
    const Case cases[] = {
        {"Player", 3.5f, 1, false}, {"head", 0.1f, 0, false}, {"Untagged", 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        s.gm->playerHealth = 100;
        GameObject& target = world.createObject("Target");
        target.setTag(c.tag);
        target.transform().setPosition({20, 0.5f, 10});
        target.addComponent<engine::BoxCollider>();
        target.addComponent<engine::Rigidbody>().setIsKinematic(true);
        fire("Missile_1", {20, 0, 0});
        world.advanceSeconds(0.4);
        EXPECT_NEAR(s.health(), 100 - c.damage, 1e-4f);
        EXPECT_EQ(s.count("Blast"), c.blasts);
        EXPECT_EQ(s.count("Missile_1"), c.flies ? 1 : 0);
        if (c.blasts) {
            const engine::Transform& blast = s.roots("Blast")[0]->transform();
            // Where the missile met the target's face, raised a little.
            EXPECT_FLOAT_EQ(blast.position().x, 20);
            EXPECT_FLOAT_EQ(blast.position().y, 0.1f);
            EXPECT_GT(blast.position().z, 9);
            EXPECT_LT(blast.position().z, 10);
            EXPECT_EQ(blast.rotation(), engine::Quat::identity());
            world.destroy(blast.gameObject());
        }
        world.destroy(target);
        world.advanceSeconds(2);
    }
}

TEST_F(EnemyMissile, TheSecondVariantIsSpentByItsFirstHit) {
    // Two of the player's colliders met in the same step: one hit only.
    bodyPart("Chest", "Player", {0, 0, 9.6f});
    fire("Missile_1", {0, 0, 9.3f});  // inside both
    world.advanceFrames(3);
    EXPECT_FLOAT_EQ(s.health(), 96.5f);
    EXPECT_EQ(s.count("Blast"), 1);
}

}  // namespace
