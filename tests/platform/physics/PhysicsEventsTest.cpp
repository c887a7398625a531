/*
 * Checks which contact and trigger events are delivered, to whom and in what sequence. ContactLog
 * components attached to the objects append a text line per event to a shared journal, and the
 * tests step the simulation and compare those lines, clearing the journal between phases so that
 * each comparison covers one phase. Where the order of the two sides is not fixed, lines are
 * sorted or filtered by receiver first. Details that the text leaves out, such as normals and
 * velocities, are read from the last collision a log has kept.
 */
#include <algorithm>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;
using enginetest::PhysicsFixture;
using Lines = std::vector<std::string>;

class PhysicsEventsTest : public PhysicsFixture {
  protected:
    int count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    // The journal lines of one receiver (the two sides of a pair go in no set order).
    Lines linesOf(const std::string& label) const {
        Lines out;
        for (const auto& line : journal) {
            // A match at position 0 means the line starts with the label. The dot is part of the
            // search, so "car" does not also pick up a label such as "cart".
            if (line.rfind(label + ".", 0) == 0) out.push_back(line);
        }
        return out;
    }
    Lines sorted() const {
        // Sorts a copy, so the journal itself keeps the order of arrival.
        Lines out = journal;
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PhysicsEventsTest, CollisionEnterStayExitReachBothSidesWithVelocityAndNormals) {
    GameObject& wall = staticBox("wall", {3, 0, 0}, {1, 4, 4});
    ContactLog& wallLog = log(wall, "wall");
    Rigidbody& rb = ball("ball", {0, 0, 0});
    ContactLog& ballLog = log(rb.gameObject(), "ball");
    rb.setVelocity({5, 0, 0});
    // The wall's near face is at 2.5 and the ball's surface starts at 0.5, so at 0.1 per step the
    // hit comes after about 20 steps. The limit of 50 ends the loop if no event ever arrives.
    int steps = 0;
    while (journal.empty() && steps++ < 50) runSteps(1);
    EXPECT_EQ(sorted(), (Lines{"ball.enter:wall", "wall.enter:ball"}));
    EXPECT_EQ(ballLog.last.collider, wall.getComponent<Collider>());
    // The other side of the ball's contact is the wall, which has no rigidbody, so this is null.
    EXPECT_EQ(ballLog.last.rigidbody, nullptr);
    EXPECT_EQ(wallLog.last.rigidbody, &rb);
    EXPECT_EQ(wallLog.last.gameObject, &rb.gameObject());
    // Relative velocity is the other side's minus the receiver's own: 0 - 5 for the ball and 5 - 0
    // for the wall. It is the speed of approach, not what is left after the impact.
    EXPECT_TRUE(approximately(ballLog.last.relativeVelocity, {-5, 0, 0}, 1e-4f));
    EXPECT_TRUE(approximately(wallLog.last.relativeVelocity, {5, 0, 0}, 1e-4f));
    ASSERT_FALSE(ballLog.last.contacts.empty());
    // Normals point from the other collider towards the receiver, so the two sides see opposite
    // signs.
    EXPECT_TRUE(approximately(ballLog.last.contacts[0].normal, {-1, 0, 0}, 1e-3f));
    EXPECT_TRUE(approximately(wallLog.last.contacts[0].normal, {1, 0, 0}, 1e-3f));
    EXPECT_NEAR(ballLog.last.contacts[0].point.x, 2.5f, 0.05f);

    journal.clear();
    runSteps(3);
    // The parentheses build three copies of the line, one stay for each step.
    EXPECT_EQ(linesOf("ball"), (Lines(3, "ball.stay:wall")));
    EXPECT_EQ(linesOf("wall"), (Lines(3, "wall.stay:ball")));
    journal.clear();
    rb.setVelocity({-5, 0, 0});
    runSteps(3);
    // Contacts are found where the step begins: one more stay, then the exit.
    EXPECT_EQ(linesOf("ball"), (Lines{"ball.stay:wall", "ball.exit:wall"}));
    EXPECT_EQ(linesOf("wall"), (Lines{"wall.stay:ball", "wall.exit:ball"}));
    // The exit has overwritten the last collision, and an exit carries no contact points.
    EXPECT_TRUE(ballLog.last.contacts.empty());
}

TEST_F(PhysicsEventsTest, TriggersReportWhenEitherSideHasARigidbody) {
    struct Case {
        const char* name;
        bool moverHasBody;
        bool moverKinematic;
        bool moverIsTrigger;
        bool expectEvents;
    };
    for (Case c :
         {Case{"dynamic", true, false, false, true}, Case{"kinematic", true, true, false, true},
          Case{"dynamicTrigger", true, false, true, true},
          Case{"static", false, false, false, false},
          Case{"staticTrigger", false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps bodies and contacts of one case out of the next. It is
        // not the fixture's world, so runSteps would not move it; the loop below steps its
        // simulation directly.
        World w;
        std::vector<std::string> lines;
        GameObject& zone = w.createObject("zone");
        zone.addComponent<BoxCollider>().setIsTrigger(true);
        zone.addComponent<ContactLog>(&lines, "zone");
        GameObject& mover = w.createObject("mover");
        mover.transform().setPosition({-3, 0, 0});
        mover.addComponent<SphereCollider>().setIsTrigger(c.moverIsTrigger);
        mover.addComponent<ContactLog>(&lines, "mover");
        Rigidbody* rb = nullptr;
        if (c.moverHasBody) {
            rb = &mover.addComponent<Rigidbody>();
            // Keeps the dynamic mover on the line y = 0, so that it passes through the zone rather
            // than falling below it.
            rb->setUseGravity(false);
            rb->setIsKinematic(c.moverKinematic);
        }
        PhysicsWorld& p = PhysicsWorld::of(w);
        for (int i = 1; i <= 60; ++i) {
            // Goes from -2.9 to 3 in steps of 0.1, so the mover starts and ends clear of the zone
            // and both enter and exit must occur.
            const Vec3 to{-3 + i * 0.1f, 0, 0};
            if (rb) {
                // With a rigidbody the move is requested through the body; without one the
                // transform is set and the static collider has to follow it.
                rb->movePosition(to);
            } else {
                mover.transform().setPosition(to);
            }
            p.step(0.02f);
        }
        if (!c.expectEvents) {
            EXPECT_EQ(lines, Lines{});
            continue;
        }
        // Enter, stay and exit on both sides make at least six lines. This also guards the
        // indexing below.
        ASSERT_GE(lines.size(), 6u);
        // The exact order of sides can be checked here because the zone is created before the
        // mover in a new world.
        EXPECT_EQ(lines[0], "zone.triggerEnter:mover");
        EXPECT_EQ(lines[1], "mover.triggerEnter:zone");
        EXPECT_EQ(lines[2], "zone.triggerStay:mover");
        EXPECT_EQ(lines[lines.size() - 2], "zone.triggerExit:mover");
        EXPECT_EQ(lines.back(), "mover.triggerExit:zone");
        // Overlapping from x = -1 to 1 (0.1 per step): about twenty steps.
        const auto stays = std::count(lines.begin(), lines.end(), "zone.triggerStay:mover");
        // A path of 2 at 0.1 per step gives 20; the bounds leave room for the steps at either
        // edge, where enter or exit is reported instead.
        EXPECT_GE(stays, 17);
        EXPECT_LE(stays, 22);
    }
}

TEST_F(PhysicsEventsTest, StaticCollidersNeverReportToEachOther) {
    log(staticBox("a", {0, 0, 0}, {2, 2, 2}), "a");
    // Box a covers x from -1 to 1 and b from 0 to 2, so they do overlap and the silence comes from
    // neither having a rigidbody.
    log(staticBox("b", {1, 0, 0}, {2, 2, 2}), "b");
    runSteps(3);
    EXPECT_EQ(journal, Lines{});
}

TEST_F(PhysicsEventsTest, HiddenObjectsEndContactsSilentlyAndEnterAgainWhenShown) {
    GameObject& zone = staticBox("zone", {0, 0, 0}, {4, 4, 4});
    zone.getComponent<Collider>()->setIsTrigger(true);
    log(zone, "zone");
    Rigidbody& rb = ball("ball", {0, 0, 0});
    // The ball starts inside the zone: the first step reports the enter, the second the stay. Only
    // the zone has a log, so one line appears per step.
    runSteps(2);
    EXPECT_EQ(journal, (Lines{"zone.triggerEnter:ball", "zone.triggerStay:ball"}));
    journal.clear();
    rb.gameObject().setActive(false);
    runSteps(3);
    EXPECT_EQ(journal, Lines{}) << "no exit and nothing while hidden";
    rb.gameObject().setActive(true);
    // Hiding ended the contact, so the same overlap counts as new and gives an enter, not a stay.
    runSteps(1);
    EXPECT_EQ(journal, (Lines{"zone.triggerEnter:ball"}));
}

TEST_F(PhysicsEventsTest, ReceiversMayHideOrDestroyDuringDelivery) {
    GameObject& zone = staticBox("zone", {0, 0, 0}, {6, 6, 6});
    zone.getComponent<Collider>()->setIsTrigger(true);
    ContactLog& zoneLog = log(zone, "zone");
    // Both balls start inside the zone and 1 apart at their surfaces, so two pairs are due in the
    // same step and several events are still waiting when the first is delivered.
    Rigidbody& first = ball("first", {-1, 0, 0});
    Rigidbody& second = ball("second", {1, 0, 0});
    ContactLog& firstLog = log(first.gameObject(), "first");
    ContactLog& secondLog = log(second.gameObject(), "second");
    // Whichever side hears first hides both balls and destroys the zone (the delivery order
    // follows handle slots, which earlier objects may have freed in any order).
    auto hideAll = [&](ContactLog&) {
        first.gameObject().setActive(false);
        second.gameObject().setActive(false);
        world.destroy(zone);
    };
    // A log writes its line before it calls onEvent, so the event that triggers the hiding is
    // itself in the journal.
    for (ContactLog* l : {&zoneLog, &firstLog, &secondLog}) l->onEvent = hideAll;
    runSteps(1);
    // Nothing more is delivered about the hidden balls after the first event.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_NE(journal[0].find(".triggerEnter:"), std::string::npos) << journal[0];
    runSteps(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(PhysicsEventsTest, EventsReachTheRigidbodysObjectForChildColliders) {
    GameObject& floor = staticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    log(floor, "floor");
    GameObject& car = object("car", {0, 2, 0});
    // The car has a body but no collider; its only shape is the wheel's. Gravity is left on to
    // bring it down to the floor.
    car.addComponent<Rigidbody>();
    log(car, "car");
    GameObject& wheel = object("wheel", {0, 1, 0}, &car.transform());
    wheel.addComponent<SphereCollider>();
    log(wheel, "wheel");
    int steps = 0;
    while (journal.empty() && steps++ < 100) runSteps(1);
    // The wheel's contact is heard by both the wheel and the car that owns the body, but the floor
    // hears it once, with the wheel as the other object.
    EXPECT_EQ(sorted(), (Lines{"car.enter:floor", "floor.enter:wheel", "wheel.enter:floor"}));
}

TEST_F(PhysicsEventsTest, LayerMatrixLetsLayersPassThroughEachOther) {
    physics.setLayerCollision(8, 9, false);
    // Set as (8, 9) and asked as (9, 8): the setting holds for both orders.
    EXPECT_FALSE(physics.layersCollide(9, 8));
    GameObject& wall = staticBox("wall", {2, 0, 0}, {1, 4, 4});
    // The layer is set after the collider was added, so the change has to reach a collider that
    // already exists.
    wall.setLayer(9);
    log(wall, "wall");
    Rigidbody& ghost = ball("ghost", {0, 0, 0});
    ghost.gameObject().setLayer(8);
    ghost.setVelocity({5, 0, 0});
    Rigidbody& solid = ball("solid", {0, 0, 1});
    solid.setVelocity({5, 0, 0});
    // 50 steps at 0.1 carry the ghost to about x = 5, past the wall's far face at 2.5. The solid
    // ball is stopped by the near face at 1.5, with its centre at about 1.
    runSteps(50);
    EXPECT_GT(ghost.transform().position().x, 4);
    EXPECT_LT(solid.transform().position().x, 2);
    EXPECT_EQ(count("wall.enter:ghost"), 0);
    EXPECT_EQ(count("wall.enter:solid"), 1);
}
