/*
 * Tests reflected fields of two package components through the type information, which reaches
 * them by name and through an untyped object pointer. For the minimap it also follows a target
 * from being set, by the setter or by reflection, to the loss of its object.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/WeaponLauncher.h"

using namespace engine;

namespace {

// Field access takes the address of the component as a plain void pointer.
void* self(Component& c) {
    return static_cast<void*>(&c);
}

}  // namespace

TEST(MinimapControllerTest, TargetIsReflectedAndForgottenWhenDestroyed) {
    World world;
    GameObject& player = world.createObject("player");
    GameObject& car = world.createObject("car");
    MinimapController& map = world.createObject("minimap").addComponent<MinimapController>();
    const FieldInfo* target = map.typeInfo().findField("target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->kind, ValueKind::Object);

    map.setTarget(&player);
    EXPECT_EQ(formatValue(target->get(self(map))), "player");
    // Written by reflection, the field takes a reference value, and the typed getter must then
    // return the same car.
    ASSERT_TRUE(target->set(self(map), Value(Ref<GameObject>(car))));
    EXPECT_EQ(map.target(), &car);

    // The target is read again after a step that follows the destruction.
    world.destroy(car);
    world.step();
    EXPECT_EQ(map.target(), nullptr);
    EXPECT_EQ(formatValue(target->get(self(map))), "null");
}

TEST(WeaponLauncherTest, HomingIsReflectedByName) {
    World world;
    WeaponLauncher& launcher = world.createObject("launcher").addComponent<WeaponLauncher>();
    const FieldInfo* homing = launcher.typeInfo().findField("homing");
    ASSERT_NE(homing, nullptr);
    EXPECT_EQ(formatValue(homing->get(self(launcher))), "false");
    ASSERT_TRUE(homing->set(self(launcher), Value(true)));
    EXPECT_TRUE(launcher.homing);
}
