// The player cars, their shared chase camera and control canvas as the "GamePlay" scene
// builds them.
#include <gtest/gtest.h>

#include <string>

#include "game/forms/MagnitudeCollission.h"
#include "game/forms/noscontroller.h"
#include "game/session/GamePlayFixture.h"
#include "platform/packages/CarController.h"
#include "platform/packages/CarPedal.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/OnScreenButton.h"

namespace {

using engine::GameObject;
using gameplay_test::GamePlay;

// Shows car `number` in place of the robot, with the car camera and canvas, as the end of a
// switch to the car does.
GameObject& showCar(GamePlay& g, int number) {
    // The number counts from 1 and must be 1 to 3, as it is used to index the array after
    // subtracting one.
    game::GameManager& gm = g.gm();
    const engine::Ref<GameObject> cars[] = {gm.Car1Player, gm.Car2Player, gm.Car3Player};
    GameObject& car = *cars[number - 1];
    gm.robotPlayer->setActive(false);
    gm.player_Canvas->setActive(false);
    gm.mainCamera->setActive(false);
    // The car is moved while still inactive, so it is already at the robot's place when it becomes
    // active.
    car.transform().setPosition(gm.robotPlayer->transform().position());
    car.setActive(true);
    gm.carCamera->setActive(true);
    gm.carCanvas->setActive(true);
    // The manager's own switch is not run here, so the active form has to be set by hand to match
    // what is shown.
    gm.activePlayer = &car;
    return car;
}

// The three cars share this one camera, so its settings are those left by the car shown last. The
// scene must be loaded first, because the references are followed without a check.
engine::ChaseCamera& chaseOf(GamePlay& g) {
    return *g.gm().carCamera->getComponent<engine::ChaseCamera>();
}

TEST(CarFormsContent, ThreeCarsShareTheFormLayoutAndTheCamera) {
    GamePlay g;
    g.load();
    game::GameManager& gm = g.gm();
    const engine::Ref<GameObject> cars[] = {gm.Car1Player, gm.Car2Player, gm.Car3Player};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        GameObject& car = *cars[i];
        EXPECT_EQ(car.name(), "Car" + std::to_string(i + 1));
        EXPECT_TRUE(car.compareTag("Player"));
        EXPECT_FALSE(car.activeSelf());
        EXPECT_EQ(car.getComponent<engine::MeshRenderer>()->mesh, "car" + std::to_string(i + 1));
        const char* layout[] = {"Body", "Parts", "AimPoint"};
        // The layout is checked by child index, so the order of Body, Parts and AimPoint is part
        // of what the scene must keep, not just their names.
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(car.transform().child(c).gameObject().name(), layout[c]);
            EXPECT_TRUE(car.transform().child(c).gameObject().compareTag("Player"));
        }
        auto* ram = car.getComponent<game::MagnitudeCollission>();
        ASSERT_NE(ram, nullptr);
        EXPECT_EQ(ram->camera.get(), &chaseOf(g));
        // Only the third car is the truck, which is what the camera test at the end relies on.
        EXPECT_EQ(ram->truck, i == 2);
        ASSERT_TRUE(ram->nosParticle);
        EXPECT_EQ(ram->nosParticle->getComponent<engine::MeshRenderer>()->mesh, "fx_nitro");
        EXPECT_NE(car.getComponent<engine::CarController>(), nullptr);
    }
    EXPECT_EQ(gm.carCanvas->name(), "CarCanvas");
    EXPECT_NE(gm.carCanvas->transform().find("ReturnButton"), nullptr);
    EXPECT_NE(gm.carCamera->getComponent<engine::Camera>(), nullptr);
}

TEST(CarFormsContent, ShownCarDrivesOnTheGroundWithTheCameraBehind) {
    GamePlay g;
    g.start();
    GameObject& car = showCar(g, 1);
    // A second of simulation puts all four wheels on the ground before the start position is
    // taken, so the distance measured later comes from driving rather than from settling.
    g.world.advanceSeconds(1);
    auto& controller = *car.getComponent<engine::CarController>();
    EXPECT_EQ(controller.groundedWheels(), 4);
    const engine::Vec3 from = car.transform().position();
    g.world.input().setAxis("Vertical", 1);
    g.world.advanceSeconds(2);
    g.world.input().setAxis("Vertical", 0);
    EXPECT_GT(distance(car.transform().position(), from), 5.0f);
    EXPECT_EQ(chaseOf(g).target.get(), &car.transform());
    EXPECT_FLOAT_EQ(chaseOf(g).distance, 6);
    // The engine note rises with the speed.
    auto* engineSound = controller.engineSound.get();
    ASSERT_NE(engineSound, nullptr);
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_GT(engineSound->pitch(), controller.idlePitch);
    // Pitch runs in a straight line between the two limits: a speed fraction of 0 gives idlePitch,
    // 1 gives topSpeedPitch and 0.5 the value midway. The check of a pitch above idle comes first
    // because this formula alone would also hold for a car standing still.
    EXPECT_NEAR(engineSound->pitch(),
                controller.idlePitch +
                    (controller.topSpeedPitch - controller.idlePitch) * controller.speedFraction(),
                1e-4f);
}

// One press reaches several objects: the noscontroller on the button, the gas pedal it holds from
// code, the wind effect, the flame on the car and the field of view of the shared camera. Letting
// go has to undo them, whether by a release or by the canvas going away.
TEST(CarFormsContent, NitroButtonHoldsTheGasUntilReleasedOrHidden) {
    GamePlay g;
    g.start();
    showCar(g, 1);
    g.world.advanceFrames(1);
    GameObject& nitroButton = g.gm().carCanvas->transform().find("NitroButton")->gameObject();
    auto& press = *nitroButton.getComponent<engine::OnScreenButton>();
    auto& nitro = *nitroButton.getComponent<game::noscontroller>();
    EXPECT_EQ(game::noscontroller::instance.get(), &nitro);
    auto& gas = *g.gm()
                     .carCanvas->transform()
                     .find("GasPedal")
                     ->gameObject()
                     .getComponent<engine::CarPedal>();
    GameObject& flame = *g.gm().Car1Player->getComponent<game::MagnitudeCollission>()->nosParticle;

    press.pointerDown();
    EXPECT_TRUE(nitro.nos);
    EXPECT_TRUE(gas.heldByCode());
    EXPECT_TRUE(nitro._windeffect->activeSelf());
    EXPECT_TRUE(flame.activeSelf());
    EXPECT_FLOAT_EQ(chaseOf(g).maxFieldOfView, 90);
    press.pointerUp();
    EXPECT_FALSE(nitro.nos);
    // No finger is on the pedal in this test, so held() being false shows that the hold from code
    // has ended.
    EXPECT_FALSE(gas.held());
    EXPECT_FALSE(flame.activeSelf());

    // Leaving the car with nitro held lets go of it.
    press.pointerDown();
    // No pointerUp follows here, so hiding the canvas must itself end the nitro.
    g.gm().carCanvas->setActive(false);
    EXPECT_FALSE(nitro.nos);
    // The virtual input lives in the world and not on the canvas, so a gas button left down there
    // would outlast the hidden pedal.
    EXPECT_FALSE(g.world.input().getButton("Gas"));
    EXPECT_FALSE(nitro._windeffect->activeSelf());
    // The camera is shared, so a field of view left at 90 would carry over to the next car shown.
    EXPECT_FLOAT_EQ(chaseOf(g).maxFieldOfView, 70);
}

TEST(CarFormsContent, TruckPullsTheSharedCameraBack) {
    GamePlay g;
    g.start();
    showCar(g, 3);
    // The test advances no frame before this check, so showing the truck must set the camera at
    // once. The distance is 9 here against 6 for the first car.
    EXPECT_FLOAT_EQ(chaseOf(g).distance, 9);
    EXPECT_FLOAT_EQ(chaseOf(g).height, 2);
    g.world.advanceSeconds(1);
    EXPECT_EQ(g.gm().Car3Player->getComponent<engine::CarController>()->groundedWheels(), 4);
}

}  // namespace
