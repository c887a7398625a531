/*
 * Drives a simulated car and the camera that follows it through physics steps, then checks speeds,
 * positions, wheel forces and button states. Each test gets a new floor and car from CarTest,
 * whose helpers give the car a command, step the world and leave the checks to the test. A command
 * stays in force until the next one, so one call can cover many seconds. ChaseCameraTest adds a
 * camera aimed at the same car, so its tests move the car and look at where the camera goes. Tests
 * that loop over cases reuse one car, so state carries over unless they reset it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/math/Mathf.h"
#include "platform/packages/CarController.h"
#include "platform/packages/CarPedal.h"
#include "platform/packages/CarUserControl.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/render/Camera.h"

using namespace engine;
using enginetest::PhysicsFixture;

namespace {

// Drops the height, so that the bounce of the springs does not count as speed over the ground.
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// A car standing on a wide floor whose top is at y = 0, heading along +z.
class CarTest : public PhysicsFixture {
  protected:
    // The shell spans 0.5 to 1.3 m over the car's origin. With the origin at 0.3 its underside
    // starts 0.8 m over the floor, so the car is carried by its wheels and not by this box.
    CarTest() {
        staticBox("floor", {0, -0.5f, 0}, {2000, 1, 2000});
        carObject = &object("car", {0, 0.3f, 0});
        auto& shell = carObject->addComponent<BoxCollider>();
        shell.setCenter({0, 0.9f, 0});
        shell.setSize({1.8f, 0.8f, 4});
        body = &carObject->addComponent<Rigidbody>();
        // The stopping distances in BrakesToAStopAndStaysStopped are worked out for this mass.
        body->setMass(1200);
        car = &carObject->addComponent<CarController>();
    }

    Transform& carT() { return carObject->transform(); }
    // Degrees of heading about the up axis, positive to the right.
    float heading() { return std::atan2(carT().forward().x, carT().forward().z) * mathf::kRad2Deg; }
    // Back at the start, standing still on its wheels.
    void restart() {
        // Pose and both velocities are reset together, because leftover slide or spin would carry
        // into the next case. The braked second then replaces the last steering and throttle and
        // lets the springs settle. Tuning such as topSpeed and driveType is left as it was.
        carT().setPosition({0, 0.3f, 0});
        carT().setRotation(Quat::identity());
        body->setVelocity(Vec3::zero());
        body->setAngularVelocity(Vec3::zero());
        drive(0, 0, 1, 50);
    }
    // The heading after a second of rolling on half throttle, then one of steering.
    float headingAfterTurn(float steering) {
        // Starting over each time makes the results for different steering values comparable. The
        // straight second comes first because a standing car would not change its heading.
        restart();
        drive(0, 0.5f, 0, 50);
        drive(steering, 0.5f, 0, 50);
        return heading();
    }
    // The command is given once, before the steps, and has to hold for the whole run. Fifty steps
    // are one second.
    void drive(float steering, float throttle, float brake, int steps) {
        car->move(steering, throttle, brake);
        runSteps(steps);
    }

    // Set by the constructor and not deleted by the fixture.
    GameObject* carObject = nullptr;
    Rigidbody* body = nullptr;
    CarController* car = nullptr;
};

TEST_F(CarTest, SettlesLevelOnItsFourSprings) {
    // A trigger under the car is no ground: the wheels reach through it to the floor.
    GameObject& zone = staticBox("zone", {0, 0.3f, 0}, {4, 0.6f, 6});
    // The zone fills y = 0 to 0.6. Wheels resting on its top would have their centres far above
    // the one radius checked at the end of this test.
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    runSteps(150);
    // Asserted rather than expected, since the checks below go through this pointer.
    ASSERT_NE(car->vehicle(), nullptr);
    EXPECT_EQ(car->groundedWheels(), 4);
    // The springs are compressed, not at either end of their travel.
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(car->vehicle()->suspensionLength(i), car->suspensionRestLength - 0.01f);
        EXPECT_GT(car->vehicle()->suspensionLength(i), 0.05f);
    }
    // Adds up the heights from the floor: one radius to the wheel centre, then the spring's
    // current length to its upper end, which lies suspensionHeight over the car's origin.
    EXPECT_NEAR(carT().position().y,
                car->wheelRadius + car->vehicle()->suspensionLength(0) - car->suspensionHeight,
                0.01f);
    EXPECT_NEAR(carT().up().y, 1.0f, 1e-3f);
    EXPECT_NEAR(flat(body->velocity()).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR(car->currentSpeed(), 0.0f, 0.01f);
    for (int i = 0; i < 4; ++i) {
        // Each wheel's centre sits one radius over the floor.
        EXPECT_NEAR(car->vehicle()->wheelPosition(i).y, car->wheelRadius, 0.02f);
    }
}

TEST_F(CarTest, DrivesForwardUpToTopSpeed) {
    struct Case {
        CarController::DriveType drive;
        float topSpeed;
    };
    const std::vector<Case> cases = {
        {CarController::DriveType::RearWheelDrive, 12},
        {CarController::DriveType::FrontWheelDrive, 12},
        {CarController::DriveType::FourWheelDrive, 20},
    };
    // One car runs the three cases. The restart comes first, so the drive type and top speed
    // change while it stands on its brakes.
    for (const Case& c : cases) {
        SCOPED_TRACE("top speed " + std::to_string(c.topSpeed) + ", drive " +
                     std::to_string(static_cast<int>(c.drive)));
        restart();
        car->driveType = c.drive;
        car->topSpeed = c.topSpeed;
        drive(0, 1, 0, 50);
        EXPECT_GT(car->currentSpeed(), 2.0f);
        // Ten more seconds, enough to level off. The tolerance works both ways: stopping short of
        // the top speed fails, and so does running past it.
        drive(0, 1, 0, 500);
        EXPECT_NEAR(car->currentSpeed(), c.topSpeed, 0.3f);
        EXPECT_NEAR(car->speedFraction(), 1.0f, 0.02f);
        // Straight ahead, level, on the ground.
        EXPECT_NEAR(carT().position().x, 0.0f, 0.05f);
        // Over the 11 seconds the car must cover more than five seconds' worth of top speed, for
        // example 60 m at 12 m/s, so a very late pick-up fails too.
        EXPECT_GT(carT().position().z, c.topSpeed * 5);
        EXPECT_NEAR(heading(), 0.0f, 0.5f);
        EXPECT_EQ(car->groundedWheels(), 4);
    }
}

TEST_F(CarTest, BrakesToAStopAndStaysStopped) {
    drive(0, 1, 0, 200);
    const float speed = car->currentSpeed();
    // A slow start would leave the distance bounds below too close together to tell good brakes
    // from poor ones.
    ASSERT_GT(speed, 10.0f);
    const float from = carT().position().z;
    drive(0, 0, 1, 200);
    EXPECT_NEAR(car->currentSpeed(), 0.0f, 0.05f);
    // Full brakes: 6000 N m over 0.4 m on 1200 kg is 12.5 m/s^2, less what the grip allows.
    const float travelled = carT().position().z - from;
    // Stopping from speed v takes v * v / (2a). From 10 m/s the lower bound is 100 / 25 - 0.5 =
    // 3.5 m, and the upper one, for a grip of 4 m/s^2, is 100 / 8 = 12.5 m.
    EXPECT_GT(travelled, speed * speed / (2 * 12.5f) - 0.5f);
    EXPECT_LT(travelled, speed * speed / (2 * 4.0f));
    const float stoppedAt = carT().position().z;
    // Two more seconds on the brakes must neither creep forwards nor push the car backwards.
    drive(0, 0, 1, 100);
    EXPECT_NEAR(carT().position().z, stoppedAt, 0.02f);
}

TEST_F(CarTest, CoastsToAStopWithoutGasOrBrake) {
    drive(0, 1, 0, 100);
    const float before = car->currentSpeed();
    ASSERT_GT(before, 5.0f);
    drive(0, 0, 0, 50);
    EXPECT_LT(car->currentSpeed(), before - 0.5f);
    EXPECT_GT(car->currentSpeed(), 0.0f);  // gently, not as with the brakes
    // Thirty seconds, because the drag that slows a coasting car is much weaker than the brakes.
    drive(0, 0, 0, 1500);
    EXPECT_NEAR(car->currentSpeed(), 0.0f, 0.05f);
}

TEST_F(CarTest, BackwardThrottleBrakesThenReverses) {
    // The limit is given as a positive number, while currentSpeed is signed and ends near -5.
    car->reverseSpeed = 5;
    drive(0, 1, 0, 100);
    ASSERT_GT(car->currentSpeed(), 5.0f);
    // Kept to 0.2 s so that the car still rolls forwards when the forces are read: at 12.5 m/s^2
    // the brakes take off about 2.5 of its more than 5 m/s.
    drive(0, -1, 0, 10);
    // Moving forwards the engine does not pull backwards: only the brakes act.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(car->vehicle()->engineForce(i), 0.0f);
    EXPECT_GT(car->vehicle()->brakeForce(0), 0.0f);
    // Eight seconds cover both phases, the rest of the braking and the run up to reverse speed.
    drive(0, -1, 0, 400);
    EXPECT_NEAR(car->currentSpeed(), -5.0f, 0.3f);
}

TEST_F(CarTest, SteeringTurnsTowardsItsSide) {
    struct Case {
        float steering;
        float sign;  // of the heading change and of the sideways drift
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {-1, -1}, {0.5f, 1}}) {
        SCOPED_TRACE("steering " + std::to_string(c.steering));
        const float turned = headingAfterTurn(c.steering);
        EXPECT_FLOAT_EQ(car->steerAngle(), c.steering * car->maxSteerAngle);
        EXPECT_FLOAT_EQ(car->vehicle()->steering(0), c.steering * car->maxSteerAngle);
        EXPECT_FLOAT_EQ(car->vehicle()->steering(2), 0.0f);  // the rear wheels do not steer
        // The sign folds both sides into one bound. A heading of -15 with sign -1 gives 15 and
        // passes, while a turn to the wrong side comes out negative and fails.
        EXPECT_GT(turned * c.sign, 10.0f);
        EXPECT_GT(carT().position().x * c.sign, 0.5f);
        EXPECT_NEAR(carT().up().y, 1.0f, 0.05f);
    }
    // A full lock turns harder than half of it.
    EXPECT_GT(headingAfterTurn(1), headingAfterTurn(0.5f));
}

TEST_F(CarTest, HiddenCarDropsItsCommandsAndDrivesAgainWhenShown) {
    drive(0, 1, 0, 50);
    carObject->setActive(false);
    // Read before any step: hiding itself clears the throttle, without waiting for an update.
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
    EXPECT_FALSE(car->vehicle()->active());
    runSteps(10);
    EXPECT_EQ(car->groundedWheels(), 0);
    // Shown somewhere else, as a form switch does: it starts there at rest.
    carT().setPosition({0, 0.3f, 0});
    carT().setRotation(Quat::identity());
    carObject->setActive(true);
    // Also read before a step, so the standstill comes from hiding and showing, not from friction.
    EXPECT_EQ(flat(body->velocity()).magnitude(), 0.0f);
    runSteps(50);
    EXPECT_EQ(car->groundedWheels(), 4);
    EXPECT_NEAR(car->currentSpeed(), 0.0f, 0.05f);  // no leftover gas
    drive(0, 1, 0, 50);
    EXPECT_GT(car->currentSpeed(), 2.0f);
}

TEST_F(CarTest, UserControlReadsAxesAndPedals) {
    auto& control = carObject->addComponent<CarUserControl>();
    struct Case {
        float h, v;
        bool gas, brake;
        float steering, throttle;
    };
    // The pedals act as +1 and -1 added to the vertical axis, and the sum is cut to the range -1
    // to 1. Gas with the axis at 1 gives 2, cut to 1; both pedals cancel to 0; -3 becomes -1. The
    // horizontal axis is cut the same way.
    const std::vector<Case> cases = {
        {0, 0, false, false, 0, 0},         {1, 0, false, false, 1, 0},
        {-0.5f, 1, false, false, -0.5f, 1}, {0, 0, true, false, 0, 1},
        {0, 0, false, true, 0, -1},         {0, 1, true, false, 0, 1},  // never more than full
        {0, 0, true, true, 0, 0},           {2, -3, false, false, 1, -1},
    };
    Input& input = world.input();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v) + (c.gas ? " gas" : "") +
                     (c.brake ? " brake" : ""));
        input.setAxis("Horizontal", c.h);
        input.setAxis("Vertical", c.v);
        input.setButton("Gas", c.gas);
        input.setButton("Brake", c.brake);
        // One step is enough to carry the input through the control to the car.
        runSteps(1);
        EXPECT_FLOAT_EQ(control.steering(), c.steering);
        EXPECT_FLOAT_EQ(car->steerAngle(), c.steering * car->maxSteerAngle);
        EXPECT_FLOAT_EQ(car->throttle(), c.throttle);
    }
    // The last case left the axes at 2 and -3. They are cleared so that the gas pedal alone moves
    // the car.
    input.setButton("Gas", true);
    input.setAxis("Horizontal", 0);
    input.setAxis("Vertical", 0);
    input.setButton("Brake", false);
    runSteps(100);
    EXPECT_GT(car->currentSpeed(), 4.0f);
    control.setEnabled(false);
    // Gas is still pressed here, so the zero shows that disabling the control withdraws its
    // command at once.
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
}

// The pedal keeps two separate holds, one by touch and one by code, and the button stays down
// while either remains. Both orders of release are tried, since a single shared flag would drop
// the button at the first one.
TEST_F(CarTest, PedalHoldsByTouchAndByCodeApart) {
    GameObject& pad = object("gas pedal", {});
    auto& pedal = pad.addComponent<CarPedal>();
    Input& input = world.input();
    pedal.pointerDown();
    pedal.holdDown();
    EXPECT_TRUE(input.getButton("Gas"));
    pedal.pointerUp();  // the finger lifts, the boost still holds
    EXPECT_TRUE(input.getButton("Gas"));
    EXPECT_TRUE(pedal.heldByCode());
    pedal.letGo();
    EXPECT_FALSE(input.getButton("Gas"));
    pedal.holdDown();
    pedal.pointerDown();
    pedal.letGo();
    EXPECT_TRUE(input.getButton("Gas"));
    pedal.pointerUp();
    EXPECT_FALSE(pedal.held());

    // Hiding lets go of both holds; a hidden pedal cannot be held.
    pedal.pointerDown();
    pedal.holdDown();
    pad.setActive(false);
    EXPECT_FALSE(input.getButton("Gas"));
    EXPECT_FALSE(pedal.held());
    // Both kinds of hold are tried while hidden. Neither may stick, or the button would come back
    // when the pedal is shown again below.
    pedal.holdDown();
    pedal.pointerDown();
    EXPECT_FALSE(input.getButton("Gas"));
    pad.setActive(true);
    EXPECT_FALSE(input.getButton("Gas"));
}

// The scene of CarTest with a camera that starts in front of the car, so it has to move to reach
// its place behind it.
class ChaseCameraTest : public CarTest {
  protected:
    ChaseCameraTest() {
        cameraObject = &object("chase camera", {0, 10, 10});
        view = &cameraObject->addComponent<Camera>();
        chase = &cameraObject->addComponent<ChaseCamera>();
        chase->target = &carT();
    }

    GameObject* cameraObject = nullptr;
    Camera* view = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveTheCarLookingAtIt) {
    struct Case {
        float distance, height, yaw;
    };
    const std::vector<Case> cases = {{6, 2.5f, 0}, {9, 2, 90}, {4, 3, -135}, {9, 2, 180}};
    // Without damping the camera reaches its place in a single step, so one step per case is
    // enough.
    chase->damping = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + " height " +
                     std::to_string(c.height) + " yaw " + std::to_string(c.yaw));
        chase->distance = c.distance;
        chase->height = c.height;
        carT().setRotation(Quat::euler(0, c.yaw, 0));
        world.step();
        // Read after the step, because the car may move on its springs during it. Within the loop
        // this position hides the controller pointer of the same name.
        const Vec3 car = carT().position();
        const Vec3 back = -(Quat::euler(0, c.yaw, 0) * Vec3::forward());
        // With yaw 90 the car faces +x, so back is -x and a distance of 9 with height 2 puts the
        // camera at (-9, 2, 0) from the car.
        const Vec3 expected = car + back * c.distance + Vec3::up() * c.height;
        EXPECT_NEAR(distance(cameraObject->transform().position(), expected), 0.0f, 1e-3f);
        const Vec3 look = car + Vec3::up() * chase->lookHeight;
        // A dot product over 0.9999 allows less than one degree between the view and the look
        // point.
        EXPECT_GT(dot(cameraObject->transform().forward(), (look - expected).normalized()),
                  0.9999f);
    }
}

TEST_F(ChaseCameraTest, ClosesInSmoothlyButJumpsWhenShown) {
    chase->damping = 4;
    cameraObject->setActive(false);
    runSteps(50);  // the car settles on its springs
    cameraObject->setActive(true);
    world.step();
    // Shown: straight to its place.
    EXPECT_NEAR(distance(cameraObject->transform().position(), chase->desiredPosition()), 0.0f,
                1e-3f);
    carT().setPosition(carT().position() + Vec3{0, 0, 10});
    world.step();
    const float gap = distance(cameraObject->transform().position(), chase->desiredPosition());
    // A jump would leave no gap and a camera standing still the full 10 m. One damped step has to
    // end in between.
    EXPECT_GT(gap, 5.0f);
    EXPECT_LT(gap, 10.0f);
    world.advanceSeconds(3);
    EXPECT_NEAR(distance(cameraObject->transform().position(), chase->desiredPosition()), 0.0f,
                0.05f);
    cameraObject->setActive(false);
    carT().setPosition(carT().position() + Vec3{0, 0, 30});
    cameraObject->setActive(true);
    // The damped step above left more than half of its gap open, so closing 30 m in one step
    // proves a jump.
    world.step();
    EXPECT_NEAR(distance(cameraObject->transform().position(), chase->desiredPosition()), 0.0f,
                0.05f);
}

TEST_F(ChaseCameraTest, FieldOfViewWidensWithSpeed) {
    chase->minFieldOfView = 50;
    chase->maxFieldOfView = 70;
    runSteps(50);
    EXPECT_FLOAT_EQ(view->fieldOfView, 50.0f);
    // For a car the view widens with its share of its own top speed, so 16 m/s out of 16 must give
    // the full 70 degrees.
    car->topSpeed = 16;
    drive(0, 1, 0, 600);
    ASSERT_NEAR(car->currentSpeed(), 16.0f, 0.3f);
    world.step();
    EXPECT_NEAR(view->fieldOfView, 70.0f, 0.5f);

    // Any other target: its speed over speedForMaxFieldOfView.
    Rigidbody& ball = this->ball("ball", {50, 5, 0});
    chase->target = &ball.transform();
    chase->speedForMaxFieldOfView = 20;
    chase->minFieldOfView = 70;
    chase->maxFieldOfView = 90;
    struct Case {
        float speed, fov;
    };
    // The view grows linearly: 70 + 20 * speed / 20, so 10 m/s gives 80. Past
    // speedForMaxFieldOfView it stays at the maximum, as the 40 m/s case shows.
    for (const Case& c : std::vector<Case>{{0, 70}, {10, 80}, {5, 75}, {20, 90}, {40, 90}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        // Sets the whole velocity, which also clears any fall gathered in the case before.
        ball.setVelocity({0, 0, c.speed});
        world.step();
        EXPECT_NEAR(view->fieldOfView, c.fov, 1e-3f);
    }
}

TEST_F(ChaseCameraTest, WallBehindTheCarPullsTheCameraIn) {
    chase->damping = 0;
    chase->distance = 8;
    // With height and lookHeight equal the sight line is level, so pulling the camera in changes
    // its z and not its height.
    chase->height = 1;
    chase->lookHeight = 1;
    // The wanted place at z = -8 lies beyond this wall, which spans z = -5.25 to -4.75.
    staticBox("wall", {0, 2, -5}, {10, 4, 0.5f});
    world.step();
    const Vec3 at = cameraObject->transform().position();
    // In front of the wall's near face (z = -4.75), between it and the car.
    EXPECT_GT(at.z, -4.75f);
    // The camera may stop at most 0.75 m short of the wall, so it gives up little of its distance.
    EXPECT_LT(at.z, -4.0f);
    chase->clipWalls = false;
    world.step();
    EXPECT_NEAR(cameraObject->transform().position().z, carT().position().z - 8, 1e-3f);
}

TEST_F(ChaseCameraTest, FollowsWhicheverOfItsCarsIsShown) {
    chase->target = nullptr;
    // Damping is on so that the last check can tell a jump from a smooth approach.
    chase->damping = 4;
    GameObject& other = object("other car", {30, 0, 30});
    other.setActive(false);
    // The hidden car stands first in the list, so picking by order instead of by visibility would
    // fail.
    chase->targets = {&other.transform(), &carT()};
    world.step();
    EXPECT_EQ(chase->target.get(), &carT());
    carObject->setActive(false);
    other.setActive(true);
    world.step();
    EXPECT_EQ(chase->target.get(), &other.transform());
    // Straight to the new car, not sweeping across.
    EXPECT_NEAR(distance(cameraObject->transform().position(), chase->desiredPosition()), 0.0f,
                1e-3f);
}

TEST_F(CarTest, FullLockAtSpeedSlidesRatherThanRollsOver) {
    for (float speed : {10.0f, 20.0f, 30.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        restart();
        car->topSpeed = speed;
        drive(0, 1, 0, 600);
        float lowest = 1;
        for (int i = 0; i < 150; ++i) {
            // Steps singly to sample the tilt after each step. A car that tipped and fell back
            // onto its wheels would pass a check made at the end alone.
            drive(1, 1, 0, 1);
            lowest = std::min(lowest, carT().up().y);
        }
        // An up.y of 0.9 is a tilt of about 26 degrees.
        EXPECT_GT(lowest, 0.9f);
        EXPECT_EQ(car->groundedWheels(), 4);
    }
}
