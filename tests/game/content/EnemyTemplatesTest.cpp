// The game's own enemy templates, packed together as waves leave them: their sight and
// firing volumes sense the player's form, whatever other enemies stand inside them.
#include <gtest/gtest.h>

#include "../enemies/RobotFixture.h"
#include "content/DataTables.h"
#include "content/LevelContent.h"
#include "game/enemies/EnemyCarAI.h"
#include "platform/audio/AudioSystem.h"

namespace {

using engine::Vec3;

// Loads the templates from the tables in the default data directory, so the distances used in the
// tests have to agree with the sight and firing radii stored there.
class EnemyTemplates : public ::testing::Test {
  protected:
    EnemyTemplates() {
        engine::AudioSystem::of(w.world).clips().add("ray_shot", 0.2);
        content::registerEnemyTemplates(
            w.world, content::DataTables::load(content::DataTables::defaultDirectory()));
    }

    // The kind must be a template registered by the constructor; the enemy is placed without any
    // rotation.
    engine::GameObject& place(const char* kind, Vec3 at) {
        engine::GameObject* o = w.world.instantiate(kind, at, engine::Quat::identity());
        EXPECT_NE(o, nullptr) << kind;
        return *o;
    }
    int missiles() { return w.count(content::kEnemyMissile); }

    robot_test::RobotWorld w;
};

TEST_F(EnemyTemplates, RobotsNoticeThePlayerAmongOtherEnemiesAndCloseTheirSight) {
    engine::GameObject& robot = place("EnemyRobotSoldier", {0, 0, 0});
    // Both neighbours stand well inside the 30 m sight, about 2.8 m and 4 m away, so a volume that
    // reacted to any body would set isTarget.
    place("EnemyRobotSoldier", {2, 0, 2});
    place("EnemyCar", {-4, 0, 0});
    auto* mind = robot.getComponent<game::EnemyRobotShooter>();
    w.world.advanceSeconds(2);
    EXPECT_FALSE(mind->isTarget) << "other enemies inside its sight are not the player";

    // Inside its 30 m sight.
    w.movePlayer({0, 0, 20});
    w.world.advanceFrames(3);
    EXPECT_TRUE(mind->isTarget);
    // The robot aims at the first child of the player object, not at its root.
    EXPECT_EQ(mind->playerTarget.get(), &w.player->transform().child(0).gameObject());
    // The robot's tree holds a single sphere collider, so the first entry is its sight.
    const auto volumes = robot.getComponentsInChildren<engine::SphereCollider>(true);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_TRUE(volumes[0]->isTrigger());
    EXPECT_FALSE(volumes[0]->enabled()) << "the sight is switched off once the player is seen";
}

TEST_F(EnemyTemplates, CarsHoldAndFireOnlyWhileThePlayerIsInTheirVolume) {
    engine::GameObject& car = place("EnemyCar", {0, 0, 0});
    // These two start about 4.2 m and 3 m from the car, inside its firing volume, and must neither
    // stop it nor draw fire.
    place("EnemyCar", {3, 0, 3});
    place("EnemyRobotSoldier", {-3, 0, 0});
    auto* agent = car.getComponent<engine::NavMeshAgent>();
    w.world.advanceSeconds(2);
    EXPECT_TRUE(agent->enabled());
    EXPECT_EQ(missiles(), 0);

    // Inside its 22 m firing volume, wherever its chase has brought it: it stops and fires.
    w.movePlayer(car.transform().position() + Vec3{0, 0, 15});
    w.world.advanceFrames(3);
    // The agent's enabled flag tells the two states apart: on while the car chases, off while it
    // holds its place and fires.
    EXPECT_FALSE(agent->enabled());
    EXPECT_GT(missiles(), 0);

    // Unlike the robot's sight, this volume has to keep sensing after the first contact, since the
    // chase resumes only when the player is noticed leaving.
    w.movePlayer(robot_test::kFarAway);
    w.world.advanceFrames(3);
    EXPECT_TRUE(agent->enabled()) << "it chases again once the player has left";
}

}  // namespace
