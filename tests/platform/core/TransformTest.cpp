/*
 * Checks how poses pass between parent and child and how the hierarchy is changed and searched.
 * Each test starts with a parent that has one child, changes one Transform, and reads the result
 * as world or local values. The expected numbers mostly rest on one fact: a turn of 90 degrees
 * about Y takes forward (+Z) to right (+X).
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Compares each axis with a tolerance, because rotations in float leave tiny remainders where the
// exact result is 0.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    World world;
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent.transform());
};

}  // namespace

TEST_F(TransformTest, WorldFollowsParentPositionRotationAndScale) {
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves to (12,0,0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), Vec3::right());

    child.transform().setPosition({10, 4, 0});
    // The way back undoes this: the world offset (0,4,0) is not affected by the turn and is
    // halved.
    expectNear(child.transform().localPosition(), {0, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPose) {
    parent.transform().setPosition({5, 0, 0});
    GameObject& other = world.createObject("other");
    other.transform().setLocalPosition({1, 1, 1});
    // By default the world pose is kept, so the local position becomes (1,1,1) - (5,0,0) =
    // (-4,1,1).
    other.transform().setParent(&parent.transform());
    expectNear(other.transform().position(), {1, 1, 1});
    expectNear(other.transform().localPosition(), {-4, 1, 1});
    EXPECT_EQ(parent.transform().childCount(), 2);
    EXPECT_EQ(&parent.transform().child(1), &other.transform());

    // With false the local values are kept instead, and the object jumps in the world.
    other.transform().setParent(nullptr, false);
    expectNear(other.transform().position(), {-4, 1, 1});
    EXPECT_EQ(parent.transform().childCount(), 1);

    LogCapture capture;
    // This would close a loop in the hierarchy; it is logged and the parent stays a root.
    parent.transform().setParent(&child.transform());
    EXPECT_TRUE(capture.contains("descendant"));
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    Transform& t = parent.transform();
    t.lookAt(Vec3{0, 0, -5});
    expectNear(t.forward(), Vec3::back());
    t.setRotation(Quat::identity());
    t.rotate(Vec3{0, 90, 0});
    t.translate(Vec3::forward());  // along its own forward, now +X
    expectNear(t.position(), {1, 0, 0});
    t.translate(Vec3::forward(), Space::World);
    expectNear(t.position(), {1, 0, 1});

    // Local rotation applies after the current one; world rotation before it.
    t.setEulerAngles({90, 0, 0});
    // The first turn points forward down and up along +Z. Turning about the world's Y then leaves
    // down alone and takes up to +X.
    t.rotate(Vec3::up(), 90, Space::World);
    expectNear(t.forward(), Vec3::down());
    expectNear(t.up(), Vec3::right());
}

TEST_F(TransformTest, ChildrenKeepOrderAndCanBeFoundByPath) {
    GameObject& second = world.createObject("second", &parent.transform());
    world.createObject("leaf", &second.transform());
    // Each slash goes one level down; a path without a match gives null, while a bad index to
    // child() throws.
    EXPECT_EQ(parent.transform().find("second/leaf")->gameObject().name(), "leaf");
    EXPECT_EQ(parent.transform().find("second/none"), nullptr);
    second.transform().setAsFirstSibling();
    EXPECT_EQ(parent.transform().child(0).gameObject().name(), "second");
    // Moving second to the front pushes child from 0 to 1.
    EXPECT_EQ(child.transform().siblingIndex(), 1);
    EXPECT_THROW(parent.transform().child(5), std::out_of_range);
}

TEST_F(TransformTest, ComponentLookupOnObjectAndChildren) {
    child.setActive(false);
    EXPECT_EQ(parent.getComponentInChildren<Transform>(), &parent.transform());
    // The search includes the object itself, and skips the inactive child unless asked for
    // inactive ones too.
    EXPECT_EQ(parent.getComponentsInChildren<Transform>().size(), 1u);
    EXPECT_EQ(parent.getComponentsInChildren<Transform>(true).size(), 2u);
    EXPECT_EQ(child.getComponentInParent<Transform>(), &child.transform());
    EXPECT_EQ(parent.getComponent("Transform"), &parent.transform());
    EXPECT_EQ(parent.getComponent("Nothing"), nullptr);
}
