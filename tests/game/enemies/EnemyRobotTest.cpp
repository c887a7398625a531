// Enemy robots: noticing the player, the one-second decision tick (patrol, chase, shoot and
// reload), their bullets, knock-back and death, the idle poses, and the waypoint markers and
// blast push that come with them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/DestroyBlastEnemies.h"
#include "game/enemies/RobotFixture.h"
#include "game/enemies/Waypoint.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using robot_test::kBulletSpeed;
using robot_test::kRange;
using robot_test::Robot;
using robot_test::RobotWorld;

// Compares each axis on its own, so a failure names the axis that is off. The tolerance is a limit
// per axis and not a distance.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Across the ground only: the navigation mesh lies a little above the ground's top.
void expectNearOnGround(Vec3 actual, Vec3 expected, float tolerance = 0.1f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Supplies the argument for trigger handlers that the tests call by hand. It hands back one
// collider of the object, which is enough because the handlers are told which form entered by
// whose collider it is.
engine::Collider& colliderOf(GameObject& o) {
    return *o.getComponent<engine::Collider>();
}

// The form must have a child at this index. Tests use 0 for the robot form and 2 for the car and
// animal forms.
GameObject& aimPart(GameObject& form, int child) {
    return form.transform().child(child).gameObject();
}

// --- Detection and aim --------------------------------------------------------------------

TEST(EnemyRobotDetection, PlayerWalkingIntoTheVolumeEngagesTheRobotAndSwitchesTheVolumeOff) {
    // Here the contact comes from physics itself, where most tests below call the handler
    // directly. Ten frames with the player elsewhere must leave the robot unaware; after the move,
    // two frames are enough for a physics step to report the contact.
    RobotWorld w;
    Robot r = w.spawn({0, 0, 0});
    w.world.advanceFrames(10);
    EXPECT_FALSE(r.mind->isTarget);

    w.movePlayer({0, 0, 15});
    w.world.advanceFrames(2);
    EXPECT_TRUE(r.mind->isTarget);
    EXPECT_TRUE(r.mind->isWalker);
    // The volume has done its work once the player is noticed. As a result physics no longer
    // reports the player leaving it, which is why later tests call onTriggerExit themselves.
    EXPECT_FALSE(r.volume->enabled());
    EXPECT_EQ(r.mind->playerTarget.get(), &aimPart(*w.player, 0));
    // The body capsule is not the detection volume.
    EXPECT_TRUE(r.object->getComponent<engine::CapsuleCollider>()->enabled());
}

// The handler always engages the robot here, but the name of the entering form decides what it
// aims at: child 0 for the robot form, child 2 for the listed cars and animals. A name it does not
// know, such as Dragon, engages the robot and leaves the aim as it was.
TEST(EnemyRobotDetection, EnteringFormChoosesTheAimPointByName) {
    struct Case {
        const char* form;
        int child;  // -1: the aim point is left as it was
    };
    const Case cases[] = {{"RobotPlayer", 0}, {"Car1", 2},     {"Car2", 2}, {"Car3", 2},
                          {"Bull", 2},        {"Elephant", 2}, {"Dino", 2}, {"Dragon", -1}};
    RobotWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Robot r = w.spawn({0, 0, 0});
        // The form is created far off, so that the one contact in this case is the one delivered
        // by hand below.
        GameObject& form = w.makeForm(c.form, robot_test::kFarAway);
        GameObject& before = w.world.createObject("Before");
        // A marker target set beforehand lets the Dragon case tell an aim that was left alone from
        // one that was cleared.
        r.mind->playerTarget = &before;
        r.mind->onTriggerEnter(colliderOf(form));
        EXPECT_TRUE(r.mind->isTarget);
        EXPECT_TRUE(r.mind->isWalker);
        EXPECT_FALSE(r.volume->enabled());
        EXPECT_EQ(r.mind->playerTarget.get(), c.child < 0 ? &before : &aimPart(form, c.child));
    }
}

// Once engaged, the robot takes its aim from the active player every frame, using the form's name
// again. An unknown name differs from the entry case: here the aim becomes the form object itself
// instead of staying as it was.
TEST(EnemyRobotDetection, AimFollowsTheActiveFormFromTheNextFrame) {
    struct Case {
        const char* form;
        int child;  // -1: the form object itself
    };
    const Case cases[] = {{"Dino", 2}, {"RobotPlayer", 0}, {"Elephant", 2}, {"Dragon", -1}};
    RobotWorld w;
    Robot r = w.engaged(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        GameObject& form = w.makeForm(c.form, {40, 0, 40});
        w.gm->activePlayer = &form;
        w.world.advanceFrames(1);
        EXPECT_EQ(r.mind->playerTarget.get(), c.child < 0 ? &form : &aimPart(form, c.child));
    }
    // No active player: nothing to aim at, and the shot timer waits.
    w.gm->activePlayer = nullptr;
    w.world.advanceFrames(1);
    // Read after a frame without a target and compared exactly ten frames later, so even one
    // frame's worth of counting would fail the check.
    const float timer = r.mind->timer;
    w.world.advanceFrames(10);
    EXPECT_EQ(r.mind->playerTarget.get(), nullptr);
    EXPECT_EQ(r.mind->timer, timer);
}

// A collider that is not the player's is ignored unless targetOther is set. With it set, the robot
// engages and aims at that object, but it does not become a walker and its volume stays on, so the
// real player can still be noticed later.
TEST(EnemyRobotDetection, AnyOtherColliderEngagesOnlyWithAnAlternativeTarget) {
    RobotWorld w;
    Robot r = w.spawn({0, 0, 0});
    w.world.advanceFrames(1);
    GameObject& crate = w.world.createObject("Crate");
    crate.addComponent<engine::BoxCollider>();

    r.mind->onTriggerEnter(colliderOf(crate));
    EXPECT_FALSE(r.mind->isTarget);

    GameObject& decoy = w.world.createObject("Decoy");
    r.mind->targetOther = &decoy;
    r.mind->onTriggerEnter(colliderOf(crate));
    EXPECT_TRUE(r.mind->isTarget);
    EXPECT_EQ(r.mind->playerTarget.get(), &decoy);
    EXPECT_FALSE(r.mind->isWalker);
    EXPECT_TRUE(r.volume->enabled());
    // The next frame aims at the active player again.
    w.world.advanceFrames(1);
    EXPECT_EQ(r.mind->playerTarget.get(), &aimPart(*w.player, 0));
}

TEST(EnemyRobotDetection, StandsStillUntilItSeesThePlayerAndPatrolsAfterItLeaves) {
    RobotWorld w;
    Robot r = w.spawn({0, 0, 0});
    // Six decision ticks have passed by 5.5 s, and none of them may start a patrol, because this
    // robot has not seen the player yet.
    w.world.advanceSeconds(5.5);
    EXPECT_FALSE(r.agent->hasPath());
    EXPECT_FALSE(r.flag("StartWalk"));
    expectNearOnGround(r.object->transform().position(), {0, 0, 0});

    // At 5 units the player is inside both the detection volume and the firing range, so the next
    // tick shoots instead of chasing.
    w.movePlayer({0, 0, 5});
    w.world.advanceSeconds(1);  // detected, then a shoot tick
    ASSERT_TRUE(r.mind->isTarget);
    EXPECT_TRUE(r.flag("Shoot"));

    // The volume is off by now, so the leaving is delivered by hand.
    r.mind->onTriggerExit(colliderOf(*w.player));
    EXPECT_FALSE(r.mind->isTarget);
    w.world.advanceSeconds(1);
    EXPECT_FALSE(r.flag("Shoot"));
    EXPECT_TRUE(r.flag("StartWalk"));
    // Patrol uses speed 5 with acceleration 8, while a chase uses speed 10 with the same
    // acceleration. The speed therefore shows which of the two branches ran.
    EXPECT_EQ(r.agent->speed, 5);
    EXPECT_EQ(r.agent->acceleration, 8);
    // The waypoint is drawn at random, so the expected goal is looked up through the index the
    // robot itself holds.
    const Vec3 goal =
        r.mind->wayPoint.wP[static_cast<size_t>(r.mind->random)]->transform().position();
    expectNearOnGround(r.agent->destination(), goal);
}

// --- The decision tick --------------------------------------------------------------------

TEST(EnemyRobotTick, RunsEverySecondFromOneSecondPlusOnceMoreAtFour) {
    // Both waypoints lie within range, so each tick flips the patrol waypoint 0 <-> 1 and
    // the waypoint's parity counts the ticks.
    RobotWorld w;
    // The last argument makes the robot patrol from the start, without having noticed the player,
    // so that its ticks leave a trace in the waypoint index.
    Robot r = w.spawn({0, 0, 0}, true);
    struct Sample {
        double at;
        int ticks;
    };
    // Ticks fall at 1, 2, 3, 4 and 5 s with an extra one at 4 s, giving 5 by 4.5 s and 6 by 5.5 s.
    // Without the extra tick the count at 4.5 s would be 4 and the parity 0 instead of 1. Sampling
    // at half seconds keeps clear of the moments when ticks run.
    const Sample samples[] = {{0.5, 0}, {1.5, 1}, {2.5, 2}, {3.5, 3}, {4.5, 5}, {5.5, 6}};
    double now = 0;
    for (const Sample& s : samples) {
        // The times in the table are absolute, so the clock moves on by the difference from the
        // last sample.
        w.world.advanceSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(r.mind->random, s.ticks % 2) << "at " << s.at << " s";
    }
}

// With several waypoints each draw must leave out the current one, so the index changes on every
// tick. With a single waypoint there is nothing else to draw, and the robot must settle for index
// 0 instead of searching for another.
TEST(EnemyRobotPatrol, EachArrivalDrawsAnotherWaypointAndASingleOneIsKept) {
    const std::vector<std::vector<Vec3>> layouts = {
        {{3, 0, 0}, {-3, 0, 0}, {0, 0, 3}},
        {{3, 0, 0}},
    };
    for (const auto& points : layouts) {
        SCOPED_TRACE(points.size());
        RobotWorld w(points);
        Robot r = w.spawn({0, 0, 0}, true);
        // Stops short of the first tick at 1 s, once the waypoints have been collected. From here
        // each whole second covers one tick, apart from the double one at 4 s.
        w.world.advanceSeconds(0.5);
        ASSERT_EQ(r.mind->wayPoint.wP.size(), points.size());
        int previous = r.mind->random;
        for (int tick = 0; tick < 8; ++tick) {
            w.world.advanceSeconds(1);
            const int now = r.mind->random;
            ASSERT_GE(now, 0);
            ASSERT_LT(now, static_cast<int>(points.size()));
            if (points.size() > 1) {
                // Around 4 s two draws fall between two samples. Each differs from the one before
                // it, but the second may return to where the first began, so with three waypoints
                // this relies on the sequence the draws give.
                EXPECT_NE(now, previous);
            } else {
                EXPECT_EQ(now, 0);
            }
            expectNearOnGround(r.agent->destination(), points[static_cast<size_t>(now)]);
            EXPECT_TRUE(r.flag("StartWalk"));
            previous = now;
        }
    }
}

// --- Chase, shoot and reload --------------------------------------------------------------

TEST(EnemyRobotAttack, ChasesBeyondRangeStopsInsideItAndDoesNothingExactlyAtIt) {
    enum class Expect { Chase, Shoot, Nothing };
    struct Case {
        float distance;
        Expect expect;
    };
    // Both comparisons with the range are strict: further away chases, nearer shoots, and a robot
    // at exactly the range takes neither branch and keeps its state. The offsets of 2 keep the
    // first two cases clear of that boundary.
    const Case cases[] = {
        {kRange + 2, Expect::Chase}, {kRange - 2, Expect::Shoot}, {kRange, Expect::Nothing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        RobotWorld w;
        Robot r = w.engaged(c.distance);
        // Marker values the tick would overwrite.
        r.agent->speed = 3;
        r.agent->acceleration = 2;
        w.world.advanceSeconds(1);
        const float timer = r.mind->timer;
        switch (c.expect) {
            case Expect::Chase:
                // This flag marks a chase and holds the shot timer, so time spent running does not
                // use up a firing or reloading phase.
                EXPECT_TRUE(r.mind->timetrack);
                EXPECT_EQ(r.agent->speed, 10);
                EXPECT_EQ(r.agent->acceleration, 8);
                EXPECT_FALSE(r.agent->isStopped());
                expectNearOnGround(r.agent->destination(), w.player->transform().position());
                EXPECT_TRUE(r.flag("StartWalk"));
                EXPECT_FALSE(r.flag("Shoot"));
                EXPECT_EQ(r.number("Move"), 1);
                w.world.advanceFrames(25);        // not as far as the next tick
                EXPECT_EQ(r.mind->timer, timer);  // frozen while chasing
                EXPECT_GT(r.object->transform().position().z, 0.5f);
                break;
            case Expect::Shoot:
                EXPECT_FALSE(r.mind->timetrack);
                EXPECT_TRUE(r.agent->isStopped());
                // Stopping to shoot raises the acceleration so that the robot brakes hard. The
                // speed is not touched, so the marker value 3 survives below, and a later chase
                // has to set its own speed.
                EXPECT_EQ(r.agent->acceleration, 100);
                EXPECT_EQ(r.agent->speed, 3);
                EXPECT_TRUE(r.flag("Shoot"));
                EXPECT_FALSE(r.flag("StartWalk"));
                EXPECT_EQ(r.number("Move"), 0);
                w.world.advanceFrames(20);
                EXPECT_GT(r.mind->timer, timer);
                break;
            case Expect::Nothing:
                EXPECT_FALSE(r.mind->timetrack);
                // The agent is not stopped and both marker values survive, which shows that the
                // tick left the agent alone instead of choosing a branch that happened to look the
                // same.
                EXPECT_FALSE(r.agent->isStopped());
                EXPECT_EQ(r.agent->speed, 3);
                EXPECT_EQ(r.agent->acceleration, 2);
                EXPECT_FALSE(r.flag("Shoot"));
                EXPECT_FALSE(r.flag("StartWalk"));
                EXPECT_FALSE(r.flag("Reloading"));
                break;
        }
    }
}

// The robot starts facing +z and the target stands on the +x side, so it has to make a quarter
// turn to reach the expected forward of {1, 0, 0}.
TEST(EnemyRobotAttack, ShootingTurnsTheRobotToFaceItsTarget) {
    RobotWorld w;
    Robot r = w.spawn({0, 0, 0});
    w.world.advanceFrames(1);
    w.placePlayerAt(r, {6, 0, 0});
    w.world.advanceSeconds(1.5);
    ASSERT_TRUE(r.flag("Shoot"));
    expectNear(r.object->transform().forward(), {1, 0, 0});
}

TEST(EnemyRobotAttack, AfterALongWaitTheFirstBurstLastsOneTickThenPhasesLastThree) {
    RobotWorld w;
    Robot r = w.spawn({0, 0, 0});
    // Ends between two ticks, so each one second advance below covers one tick and reads the state
    // half a second after it.
    w.world.advanceSeconds(30.5);
    w.movePlayer({0, 0, 5});
    // Per tick from 31 s: "Shoot" and the phase flag after the tick.
    const bool shoot[] = {true, false, false, false, true, true, true, false, false, false};
    // The phase flag flips in the tick that ends a phase, and the animation follows one tick
    // later. At 37 s the robot still shoots while the flag already says reload; "Shoot" then stays
    // off at 38, 39 and 40 s, and the flag drops at 40 s. The long wait has used up the first
    // firing phase, so the flag is already set at 31 s.
    const bool reloading[] = {true, true, true, false, false, false, true, true, true, false};
    for (int tick = 0; tick < 10; ++tick) {
        w.world.advanceSeconds(1);
        SCOPED_TRACE(31 + tick);
        EXPECT_EQ(r.flag("Shoot"), shoot[tick]);
        EXPECT_EQ(r.mind->reloading, reloading[tick]);
        if (tick > 0) {
            EXPECT_TRUE(r.flag("Reloading"));  // nothing ever clears it
        }
    }
}

// A stunned robot leaves both the chase and the shooting branch alone, even with the player beyond
// range. The agent's stop comes from the earlier shooting tick and simply stays. Once the flag is
// cleared, the next tick chases as usual.
TEST(EnemyRobotAttack, AnElectrifiedRobotNeitherChasesNorFires) {
    RobotWorld w;
    Robot r = w.engaged(5);
    w.world.advanceSeconds(1);
    ASSERT_TRUE(r.flag("Shoot"));

    // Stunned well under the stun clip's 1.5 s, whose end knocks the robot back.
    r.anim->setBool("Electricuted", true);
    w.movePlayer({0, 0, kRange + 5});
    // A marker that a chase would overwrite with 10, as it does once the stun is over.
    r.agent->speed = 3;
    w.world.advanceSeconds(1);
    EXPECT_FALSE(r.flag("Shoot"));
    EXPECT_FALSE(r.mind->timetrack);
    EXPECT_EQ(r.agent->speed, 3);
    EXPECT_TRUE(r.agent->isStopped());

    r.anim->setBool("Electricuted", false);
    w.world.advanceSeconds(1);
    EXPECT_EQ(r.agent->speed, 10);
    EXPECT_FALSE(r.agent->isStopped());
    EXPECT_TRUE(r.flag("StartWalk"));
}

// The end of the game holds back just the animation flag. The robot still stops and brakes as for
// shooting, so a player inside the range does not make it walk on.
TEST(EnemyRobotAttack, GameOverKeepsTheShootAnimationOff) {
    RobotWorld w;
    Robot r = w.engaged(5);
    w.gm->gameOver = true;
    w.world.advanceSeconds(1);
    EXPECT_FALSE(r.flag("Shoot"));
    EXPECT_TRUE(r.agent->isStopped());
    EXPECT_EQ(r.agent->acceleration, 100);
}

// --- Bullets ------------------------------------------------------------------------------

TEST(EnemyRobotBullets, LeaveTheirMuzzlesAlongTheMuzzleForwardAtBulletSpeed) {
    struct Case {
        const char* operation;
        std::vector<Vec3> muzzles;  // local to the robot, in creation order
    };
    // Each operation is sent by name, as a message. DoubleGallop must create the left bullet
    // before the right one, because the bullets are matched to the muzzles by index.
    const Case cases[] = {
        {"EnemyShoot", {robot_test::kMuzzle}},
        {"EnemyShoot_Left", {robot_test::kMuzzleLeft}},
        {"EnemyShoot_Right", {robot_test::kMuzzleRight}},
        {"DoubleGallop", {robot_test::kMuzzleLeft, robot_test::kMuzzleRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        RobotWorld w;
        Robot r = w.spawn({5, 0, 5});
        // A quarter turn makes the robot's forward +x. A bullet that used the world's +z, or a
        // muzzle offset that was not turned with the robot, would then miss the expected values.
        r.object->transform().setRotation(engine::Quat::euler(0, 90, 0));
        w.world.advanceFrames(1);
        r.object->sendMessage(c.operation);
        // Read straight after the message with no frame in between, so the bullets are still at
        // their muzzles and have the speed they were given at launch.
        const auto bullets = w.roots("Bullet");
        ASSERT_EQ(bullets.size(), c.muzzles.size());
        const engine::Transform& robot = r.object->transform();
        for (size_t i = 0; i < bullets.size(); ++i) {
            expectNear(bullets[i]->transform().position(), robot.transformPoint(c.muzzles[i]));
            EXPECT_EQ(bullets[i]->transform().rotation(), robot.rotation());
            expectNear(bullets[i]->getComponent<engine::Rigidbody>()->velocity(),
                       Vec3{1, 0, 0} * kBulletSpeed);
        }
    }
}

TEST(EnemyRobotBullets, TheShootClipFiresEveryHalfSecondOnlyWhileShooting) {
    RobotWorld w;
    w.engaged(5);
    // Shoot from the 1 s tick, reload from 4 s, shoot again from the 7 s tick.
    std::vector<double> shots;
    int seen = 0;
    while (w.world.time().timePrecise() < 8.1) {
        w.world.advanceFrames(1);
        // Adds one entry for each new bullet, so two bullets in the same frame would give two
        // equal times and fail the spacing check instead of passing as one shot.
        for (int n = w.count("Bullet"); seen < n; ++seen)
            shots.push_back(w.world.time().timePrecise());
    }
    ASSERT_EQ(shots.size(), 8u);
    // Covers the first burst, six shots at half second steps. The gap between the sixth and
    // seventh shots is left out because the reload lies in between; the checks on shots 5 and 6
    // bound it instead.
    for (size_t i = 1; i < 6; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 0.02);
    EXPECT_GT(shots[0], 1.0);
    EXPECT_LT(shots[5], 4.05);
    EXPECT_GT(shots[6], 7.0);
    EXPECT_NEAR(shots[7] - shots[6], 0.5, 0.02);
}

// --- Damage, knock-back and death ---------------------------------------------------------

TEST(EnemyRobotDamage, IsIgnoredUntilThePlayerIsNoticedAndAfterItLeaves) {
    RobotWorld w;
    Robot r = w.spawn({0, 0, 0});
    w.world.advanceSeconds(1.5);
    const int live = w.gm->num;
    // Ten times the damage that would kill an engaged robot, yet the health must not change at
    // all, because isTarget is still false.
    r.health->ReduceEnemyHealth(1000);
    EXPECT_EQ(r.health->enemyHealth, robot_test::kHealth);

    // Entering and leaving back to back shows that damage depends on the current state. Having
    // noticed the player once does not leave the robot open to harm.
    r.mind->onTriggerEnter(colliderOf(*w.player));
    r.mind->onTriggerExit(colliderOf(*w.player));
    r.health->ReduceEnemyHealth(1000);
    // A frame passes before the counts are read, so that a removal that was only scheduled would
    // show.
    w.world.advanceFrames(1);
    EXPECT_EQ(r.health->enemyHealth, robot_test::kHealth);
    EXPECT_EQ(w.count("Robot"), 1);
    EXPECT_EQ(w.count("Blast"), 0);
    EXPECT_EQ(w.gm->num, live);
    EXPECT_EQ(w.ui->currentPoints, 0);
}

// Walks one robot through its whole end: a hit it survives, the lethal hit, a further hit on the
// dead robot, and its removal in the next frame. Rewards, wreck, coins and camel must come once,
// however often it is hit.
TEST(EnemyRobotDamage, AKillPaysOnceLeavesTheWreckAndEffectsAndRemovesTheRobot) {
    RobotWorld w;
    GameObject& wave = w.world.createObject("Wave");
    const int before = w.gm->num;
    // Spawning raises the manager's live count and the kill must bring it back to the value read
    // just before. The robot is a child of the wave object so that its detaching on death can be
    // seen.
    Robot r = w.spawn({4, 0, 2}, false, &wave.transform());
    EXPECT_EQ(w.gm->num, before + 1);
    // Without being engaged first, the robot would ignore the hits below.
    r.mind->onTriggerEnter(colliderOf(*w.player));
    w.world.advanceFrames(1);
    const engine::Quat facing = engine::Quat::euler(0, 30, 0);
    r.object->transform().setRotation(facing);
    const Vec3 at = r.object->transform().position();
    const int coins = w.coins();
    r.health->camelRun = true;
    // Two possible starts for the camel, each turned by an angle equal to its own x. Whichever is
    // chosen, its position alone gives the expected rotation, -20 or 20 degrees, so the check
    // below does not depend on the draw.
    for (float x : {-20.0f, 20.0f}) {
        GameObject& start = w.world.createObject("CamelStart");
        start.transform().setPosition({x, 0, 0});
        start.transform().setRotation(engine::Quat::euler(0, x, 0));
        r.health->camelRuntransform.emplace_back(&start);
    }

    r.health->ReduceEnemyHealth(40);
    EXPECT_FLOAT_EQ(r.bar->fillAmount(), 0.6f);
    EXPECT_EQ(w.ui->currentPoints, 0);

    // 40 and 60 make exactly 100, so reaching 0 already kills; the health need not go below it.
    r.health->ReduceEnemyHealth(60);
    EXPECT_TRUE(r.health->dead);
    EXPECT_EQ(w.ui->currentPoints, game::EnemyFireGroundedRobot::kKillReward);
    EXPECT_EQ(w.coins(), coins + game::EnemyFireGroundedRobot::kKillReward);
    EXPECT_EQ(w.gm->num, before);
    EXPECT_TRUE(r.marker->removed());
    EXPECT_FALSE(r.health->mainCanvas->activeSelf());
    EXPECT_EQ(r.object->transform().parent(), nullptr);
    EXPECT_FALSE(r.flag("Shoot"));
    EXPECT_FALSE(r.agent->enabled());
    EXPECT_FALSE(r.mover->enabled());
    EXPECT_FALSE(r.health->enabled());
    // The object is marked as destroyed but stays in memory until the frame ends. That is why its
    // components can still be read here and can still receive the second lethal hit.
    EXPECT_TRUE(r.object->destroyed());
    ASSERT_EQ(w.count("Blast"), 1);
    // The effects are placed relative to the robot's position taken before the hit, the blast 8
    // units above it and the coins half a unit, while the wreck takes over the position and the
    // facing unchanged.
    expectNear(w.roots("Blast")[0]->transform().position(), at + Vec3{0, 8, 0});
    ASSERT_EQ(w.count("CoinBurst"), 1);
    expectNear(w.roots("CoinBurst")[0]->transform().position(), at + Vec3{0, 0.5f, 0});
    ASSERT_EQ(w.count("Wreck"), 1);
    GameObject& wreck = *w.roots("Wreck")[0];
    expectNear(wreck.transform().position(), at);
    EXPECT_EQ(wreck.transform().rotation(), facing);
    ASSERT_EQ(w.count("Camel"), 1);
    const engine::Transform& camel = w.roots("Camel")[0]->transform();
    EXPECT_NEAR(std::abs(camel.position().x), 20, 1e-4f);
    EXPECT_EQ(camel.rotation(), engine::Quat::euler(0, camel.position().x, 0));

    // A second lethal hit before the object is gone: another blast, nothing else.
    r.health->ReduceEnemyHealth(100);
    EXPECT_EQ(w.count("Blast"), 2);
    EXPECT_EQ(w.count("CoinBurst"), 1);
    EXPECT_EQ(w.count("Wreck"), 1);
    EXPECT_EQ(w.count("Camel"), 1);
    EXPECT_EQ(w.ui->currentPoints, game::EnemyFireGroundedRobot::kKillReward);
    EXPECT_EQ(w.gm->num, before);

    // The removal takes effect with this frame. The wave object has lost its child as well, while
    // the wreck, an object of its own, remains.
    w.world.advanceFrames(1);
    EXPECT_EQ(w.count("Robot"), 0);
    EXPECT_EQ(wave.transform().childCount(), 0);
    EXPECT_EQ(w.count("Wreck"), 1);
}

TEST(EnemyRobotDamage, KnockBackThrowsTheBodyBackAndUpAndDeals500) {
    RobotWorld w;
    // Off the ground, so only the two impulses move the body.
    Robot r = w.spawn({150, 5, 0});
    r.object->transform().setRotation(engine::Quat::euler(0, 90, 0));
    r.body->setUseGravity(false);
    // Raised well above the normal value because the knock-back costs 500: 800 - 500 leaves 300,
    // so the robot lives and its motion can be measured.
    r.health->enemyHealth = 800;
    r.mind->onTriggerEnter(colliderOf(*w.player));
    w.world.advanceFrames(1);

    r.mind->DisableThings();
    EXPECT_FALSE(r.agent->enabled());
    // The agent is switched off and the body stops being kinematic, as impulses have no effect on
    // a kinematic body.
    EXPECT_FALSE(r.body->isKinematic());
    EXPECT_EQ(r.health->enemyHealth, 300);
    w.world.advanceFrames(3);  // at least one physics step
    const Vec3 forward = r.object->transform().forward();
    // An impulse changes velocity by its size divided by the mass. One impulse of 5 backwards and
    // one of 5 upwards therefore add up to (up - forward) * 5 / mass; with gravity off nothing
    // else changes it.
    expectNear(r.body->velocity(), (Vec3::up() - forward) * (5 / robot_test::kMass));
    EXPECT_FALSE(r.object->destroyed());
}

// --- Idle poses ---------------------------------------------------------------------------

TEST(EnemyRobotIdle, GlidesAHundredthPerFrameToThePoseAndHoldsItEightSeconds) {
    struct Case {
        float from;
        int pose;
        float lowest, highest;  // where the glide ends
    };
    // Ascending it stops at the pose; descending just under the pose plus one.
    const Case cases[] = {{0, 2, 2.0f, 2.011f}, {2.5f, 1, 1.989f, 2.0f}};
    // From 0 to pose 2 the value climbs by 0.01 a frame, about 200 frames, and stops at or just
    // over 2. From 2.5 towards pose 1 it falls for about 50 frames and already stops just under 2,
    // so a descending glide does not reach the pose's own number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        RobotWorld w;
        Robot r = w.spawn({0, 0, 0});
        r.anim->setFloat("Idle", c.from);
        r.mover->random = c.pose;
        // The routine's first frame is skipped: the engine resumes a routine started in the
        // first-frame step in the same frame.
        w.world.advanceFrames(1);
        float last = r.number("Idle");
        int frames = 0;
        for (;; ++frames) {
            // Keeps a glide that never settles from hanging the test. The longer of the two needs
            // about 200 frames, so 400 leaves room.
            ASSERT_LT(frames, 400);
            w.world.advanceFrames(1);
            const float now = r.number("Idle");
            // Two equal readings in a row mean that the glide is over, so last then holds the
            // value the pose rests at.
            if (now == last) break;
            EXPECT_NEAR(std::abs(now - last), 0.01f, 1e-4f);
            last = now;
        }
        EXPECT_GE(last, c.lowest);
        EXPECT_LT(last, c.highest);
        // Just under the eight second hold. The comparison is exact because the value must not be
        // written with anything else during that time.
        w.world.advanceSeconds(7.9);
        EXPECT_EQ(r.number("Idle"), last);
    }
}

// --- Waypoint markers and the blast push ----------------------------------------------------

TEST(WaypointMarkers, HideTheirRendererInPlayAndAreCollected) {
    RobotWorld w;
    GameObject& shown = w.world.createObject("Marker");
    auto& look = shown.addComponent<engine::MeshRenderer>();
    shown.addComponent<game::Waypoint>();
    // This marker has no renderer, so hiding must cope with an object that has nothing to hide,
    // and it must still be collected.
    w.world.createObject("Bare").addComponent<game::Waypoint>();
    auto& manager = w.world.createObject("Waypoints").addComponent<game::WaypointManagers>();
    w.world.advanceFrames(1);
    EXPECT_FALSE(look.enabled());
    EXPECT_EQ(manager.Waypoints.size(), 2u);
}

TEST(DestroyBlastEnemies, PushesBodiesWithinItsRadiusAwayAndGoesAfterThreeSeconds) {
    RobotWorld w;
    auto body = [&](const char* name, Vec3 at) -> engine::Rigidbody& {
        // Bodies are placed 20 units up and without gravity, so the ground does not touch them and
        // any velocity they gain comes from the blast.
        GameObject& o = w.world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>();
        auto& rb = o.addComponent<engine::Rigidbody>();
        rb.setUseGravity(false);
        return rb;
    };
    // The bodies lie 3 and 8 units from the blast, one on each side of its radius. The near one
    // sits on the +x side, so being pushed away means a positive x velocity.
    engine::Rigidbody& near = body("Near", {3, 20, 0});
    engine::Rigidbody& far = body("Far", {8, 20, 0});
    GameObject& wall = w.world.createObject("Wall");  // a collider without a body: skipped
    wall.transform().setPosition({-2, 20, 0});
    wall.addComponent<engine::BoxCollider>();
    GameObject& blast = w.world.createObject("Boom");
    blast.transform().setPosition({0, 20, 0});
    blast.addComponent<game::DestroyBlastEnemies>();

    w.world.advanceFrames(3);
    EXPECT_GT(near.velocity().x, 0);
    EXPECT_GT(near.velocity().y, 0);  // the upward modifier lifts it
    expectNear(far.velocity(), Vec3::zero());
    // With the three frames before it this reaches about 2.95 s, just short of the three second
    // lifetime. The 0.2 s that follow pass it.
    w.world.advanceSeconds(2.9);
    EXPECT_EQ(w.count("Boom"), 1);
    w.world.advanceSeconds(0.2);
    EXPECT_EQ(w.count("Boom"), 0);
}

}  // namespace
