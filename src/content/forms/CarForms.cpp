/*
 * Assembles the player's cars, the chase camera they share and their touch controls, by adding
 * components and setting their values in code. One spec per car number supplies the figures, and
 * the rest of a car's build is common to them all. The order is cars, camera, canvas: the camera
 * takes the finished cars as targets and writes itself into their ramming components, and the
 * nitro button on the canvas then needs the camera and its wind effect. The three roots are
 * created hidden, and the pointers set between them assume that all of them stay alive together.
 */
#include "content/forms/CarForms.h"

#include <string>

#include "content/SceneKit.h"
#include "game/forms/MagnitudeCollission.h"
#include "game/forms/noscontroller.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/CarController.h"
#include "platform/packages/CarPedal.h"
#include "platform/packages/CarUserControl.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// How each car drives: the sports car pulls hardest, the truck is heavy and slow.
struct CarSpec {
    const char* mesh;
    Vec3 shellCentre;
    // The shell hangs clear of the car's origin: centre y less half of size y is 0.5 for all three
    // cars (car 1: 0.9 - 0.8 / 2), which leaves room below it for the ray-cast wheels.
    Vec3 shellSize;
    float mass;
    // Also sets the brakes, which take 2.5 times this value, so raising the pull raises the
    // stopping torque too.
    float motorTorque;
    float topSpeed;
    float wheelBase;
    float trackWidth;
    float wheelRadius;
    engine::CarController::DriveType drive;
};

// Numbers other than 2 and 3 get the first car's figures, which is why 1 has no case of its own.
// The root is still named after the number passed in, so 7 would give a "Car7" that drives like
// car 1.
CarSpec specOf(int number) {
    using Drive = engine::CarController::DriveType;
    switch (number) {
        case 2:
            return {"car2", {0, 0.85f, 0}, {1.8f, 0.7f, 4.2f},   1100, 2600, 34, 2.7f,
                    1.6f,   0.38f,         Drive::RearWheelDrive};
        case 3:
            return {"car3", {0, 1.3f, 0}, {2.4f, 1.6f, 6.0f},   3000, 7500, 24, 3.8f,
                    2.1f,   0.5f,         Drive::FourWheelDrive};
        default:
            return {"car1", {0, 0.9f, 0}, {1.8f, 0.8f, 4.0f},   1200, 2400, 30, 2.6f,
                    1.6f,   0.4f,         Drive::RearWheelDrive};
    }
}

GameObject& pedal(GameObject& canvas, const char* name, const char* label, const char* button,
                  Vec2 at, float size) {
    GameObject& o = kit::panel(canvas, name, {}, {size, size});
    // The panel is created at a zero offset and gets its real place here, counted from the bottom
    // right corner; x is therefore negative to move inwards.
    kit::pin(o, kit::kBottomRight, at);
    o.addComponent<engine::CarPedal>().buttonName = button;
    // The label is kept to nine tenths of the pedal's width, 135 for the 150 wide gas pedal.
    kit::text(o, "Label", label, {0, 0}, 24, {size * 0.9f, 44});
    return o;
}

}  // namespace

// Several components keep plain pointers to others on the same car, taken from the references
// addComponent returns. Those references must stay valid while later components are added.
GameObject& buildPlayerCar(engine::Scene& scene, int number) {
    const CarSpec spec = specOf(number);
    GameObject& car = kit::root(scene, "Car" + std::to_string(number), {}, false);
    car.setTag("Player");
    car.addComponent<engine::MeshRenderer>().mesh = spec.mesh;
    auto& shell = car.addComponent<engine::BoxCollider>();
    shell.setCenter(spec.shellCentre);
    shell.setSize(spec.shellSize);
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setMass(spec.mass);
    body.setAngularDrag(0.5f);

    auto& controller = car.addComponent<engine::CarController>();
    controller.driveType = spec.drive;
    controller.maxMotorTorque = spec.motorTorque;
    // For car 1 this is 2400 * 2.5 = 6000, for the truck 18750.
    controller.maxBrakeTorque = spec.motorTorque * 2.5f;
    controller.topSpeed = spec.topSpeed;
    controller.wheelBase = spec.wheelBase;
    controller.trackWidth = spec.trackWidth;
    controller.wheelRadius = spec.wheelRadius;
    // Grows with the wheel so that a bigger wheel still has 0.2 to spare: 0.6 for car 1, 0.7 for
    // the truck.
    controller.suspensionHeight = spec.wheelRadius + 0.2f;
    car.addComponent<engine::CarUserControl>();
    auto& engineSound = car.addComponent<engine::AudioSource>();
    engineSound.clip = "car_engine";
    engineSound.loop = true;
    engineSound.setVolume(0.6f);
    controller.engineSound = &engineSound;

    // The layout every form shares: enemies aim at child 2.
    kit::object(car, "Body", {0, 1, 0}).setTag("Player");
    kit::object(car, "Parts", {0, 0.5f, 0}).setTag("Player");
    kit::object(car, "AimPoint", {0, 1.2f, 0}).setTag("Player");
    // Sits at the middle of the shell's rear face: half the length back, so z is -2 for car 1 and
    // -3 for the truck. It is added after the three shared children, because putting it earlier
    // would move "AimPoint" away from index 2.
    GameObject& flame =
        kit::object(car, "NosFlame", {0, spec.shellCentre.y, -spec.shellSize.z * 0.5f}, false);
    flame.addComponent<engine::MeshRenderer>().mesh = "fx_nitro";

    auto& ram = car.addComponent<game::MagnitudeCollission>();
    // Repeats the choice of 3 as the truck made in specOf, so renumbering the cars means changing
    // both places.
    ram.truck = number == 3;
    ram.nosParticle = &flame;
    return car;
}

// The pointers in `cars` must not be null, since each one is dereferenced. An empty list gives a
// camera without targets.
GameObject& buildCarCamera(engine::Scene& scene, const std::vector<GameObject*>& cars) {
    GameObject& o = kit::root(scene, "CarCamera", {0, 4, -8}, false);
    o.addComponent<engine::Camera>().fieldOfView = 50;
    auto& chase = o.addComponent<engine::ChaseCamera>();
    for (GameObject* car : cars) {
        chase.targets.emplace_back(&car->transform());
        // The link back is made here because the camera does not exist yet when a car is built. A
        // car without the ramming component is still followed.
        if (auto* ram = car->getComponent<game::MagnitudeCollission>()) ram->camera = &chase;
    }
    // As a child of the camera it moves with the view, 3 units ahead. buildCarCanvas finds it by
    // this name, so the two strings must agree.
    GameObject& wind = kit::object(o, "WindEffect", {0, 0, 3}, false);
    wind.addComponent<engine::MeshRenderer>().mesh = "fx_wind";
    return o;
}

// Expects the object made by buildCarCamera: the nitro component takes its chase camera and its
// wind effect from there.
GameObject& buildCarCanvas(engine::Scene& scene, GameObject& carCamera) {
    GameObject& canvas = kit::controlsCanvas(scene, "CarCanvas");
    // The stick at the bottom left; at the right the gas, the brake beside it and the
    // nitro above the gas.
    kit::pin(kit::joystick(canvas, "Joystick", {}, 220, 100).gameObject(), kit::kBottomLeft,
             {150, 150});
    pedal(canvas, "BrakePedal", "BRAKE", "Brake", {-275, 80}, 110);
    GameObject& gas = pedal(canvas, "GasPedal", "GAS", "Gas", {-115, 115}, 150);

    auto& press = kit::touchButton(canvas, "NitroButton", "NITRO", "Nitro", {}, {110, 110}, 22);
    GameObject& nitroButton = press.gameObject();
    kit::pin(nitroButton, kit::kBottomRight, {-115, 265});
    kit::shortcut(nitroButton, "Nitro");
    auto& nitro = nitroButton.addComponent<game::noscontroller>();
    nitro._carCam = &carCamera;
    nitro._mycam = carCamera.getComponent<engine::ChaseCamera>();
    nitro._gas = &gas;
    // If the camera has no such child, the wind pointer simply keeps its initial value and the
    // button is still built.
    if (engine::Transform* wind = carCamera.transform().find("WindEffect")) {
        nitro._windeffect = &wind->gameObject();
    }
    // Press and release go to separate handlers, named by strings; renaming either method on the
    // nitro component means changing its string here as well.
    press.onPress.bind(nitro, "mouseDown");
    press.onRelease.bind(nitro, "mouseUp");

    // Its click (the switch back to the robot) comes with the form switching.
    kit::switchButton(canvas, "ReturnButton", "robot", "ROBOT");
    return canvas;
}

}  // namespace content
