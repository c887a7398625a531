// The player cars' ramming, the truck's camera and the nitro button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/DamageManager.h"
#include "game/enemies/DamageManager_TrafficCar.h"
#include "game/enemies/RobotFixture.h"
#include "game/forms/MagnitudeCollission.h"
#include "game/forms/noscontroller.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/packages/CarController.h"
#include "platform/packages/CarPedal.h"
#include "platform/packages/CarUserControl.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::MagnitudeCollission;
using game::noscontroller;

// A robot session with a drivable player car and a chase camera on it.
class CarForms : public ::testing::Test {
  protected:
    CarForms() {
        GameObject& cam = w.world.createObject("CarCamera");
        cam.addComponent<engine::Camera>();
        chase = &cam.addComponent<engine::ChaseCamera>();
        carObject = &w.world.createObject("Car1");
        // Kept hidden until the collider, body, controller and ramming component are all in place
        // and linked, so that nothing is enabled half set up.
        carObject->setActive(false);
        carObject->setTag("Player");
        carObject->transform().setPosition({0, 0.3f, -40});
        auto& shell = carObject->addComponent<engine::BoxCollider>();
        // With a height of 0.8 around y 0.9, the box covers 0.5 to 1.3 above the car's origin and
        // leaves room beneath it.
        shell.setCenter({0, 0.9f, 0});
        shell.setSize({1.8f, 0.8f, 4});
        carObject->addComponent<engine::Rigidbody>().setMass(1200);
        car = &carObject->addComponent<engine::CarController>();
        ram = &carObject->addComponent<MagnitudeCollission>();
        ram->camera = chase;
        // The flame is a child of the car and starts hidden. The nitro button reaches it through
        // the ramming component of the active player.
        flame = &w.world.createObject("NosFlame", &carObject->transform());
        flame->setActive(false);
        ram->nosParticle = flame;
        carObject->setActive(true);
        chase->target = &carObject->transform();
        // The nitro button finds the car through this field, so the flame tests depend on it.
        w.gm->activePlayer = carObject;
    }

    // A traffic car standing still, tagged and with hit points as the game's content has it.
    game::DamageManager& trafficCar(Vec3 at, int hp) {
        GameObject& o = w.world.createObject("Traffic");
        o.setActive(false);
        o.setTag("TrafficCar");
        o.transform().setPosition(at);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setCenter({0, 1, 0});
        box.setSize({2, 2, 4});
        // A kinematic body is not pushed away by the ram, so the player's car can stay in contact
        // with it.
        o.addComponent<engine::Rigidbody>().setIsKinematic(true);
        auto& damage = o.addComponent<game::DamageManager>();
        // Set while the object is hidden, so it is enabled with the hit points the test asked for.
        damage.HP = hp;
        o.setActive(true);
        return damage;
    }

    engine::Collision hit(GameObject& other, float speed) {
        engine::Collision c;
        c.gameObject = &other;
        // {0.6, 0, 0.8} has length 1, so the velocity's length is the given speed. Spreading it
        // over two axes means a check of a single component would go wrong: at 0.6 the parts are
        // just 0.36 and 0.48, both below the limit.
        c.relativeVelocity = Vec3{0.6f, 0, 0.8f} * speed;
        return c;
    }

    robot_test::RobotWorld w;
    engine::ChaseCamera* chase = nullptr;
    GameObject* carObject = nullptr;
    engine::CarController* car = nullptr;
    MagnitudeCollission* ram = nullptr;
    GameObject* flame = nullptr;
};

TEST_F(CarForms, RamsHurtOnlyAboveHalfAMetrePerSecond) {
    robot_test::Robot noticed = w.engaged(8);
    // Plenty of health, so the robot outlives its two hits of 150 and every loss can be read in
    // full.
    noticed.health->enemyHealth = 1000;
    robot_test::Robot unaware = w.spawn({40, 0, 40});
    unaware.health->enemyHealth = 1000;
    w.world.advanceFrames(1);
    // Makes sure this robot really has not noticed the player; otherwise its row in the table
    // would prove nothing.
    ASSERT_FALSE(unaware.mind->isTarget);
    game::DamageManager& traffic = trafficCar({-40, 0, 40}, 1000);
    GameObject& enemyCar = w.world.createObject("EnemyCar");  // "Enemy" without robot health
    enemyCar.setTag("Enemy");
    GameObject& untagged = w.world.createObject("Crate");
    untagged.addComponent<game::DamageManager>().HP = 1000;
    GameObject& otherReceiver = w.world.createObject("Taxi");
    // Carries the right tag but a different damage component, so the tag alone is seen not to be
    // enough. The crate above is the reverse case, with the component but no tag.
    otherReceiver.setTag("TrafficCar");
    otherReceiver.addComponent<game::DamageManager_TrafficCar>().HP = 1000;

    struct Case {
        GameObject* other;
        float speed;
        float robotLoss, trafficLoss;
    };
    // The limit is strict: 0.5 does nothing and 0.6 does full damage. The loss is a fixed 150 for
    // a robot and 100 for a traffic car, so ramming at 12 costs no more than at 0.6.
    const std::vector<Case> cases = {
        {noticed.object, 0.5f, 0, 0},
        {noticed.object, 0.6f, 150, 0},
        {noticed.object, 0.0f, 0, 0},
        {noticed.object, 12, 150, 0},
        {unaware.object, 0.6f, 0, 0},  // a robot that has not noticed the player is not hurt
        {&traffic.gameObject(), 0.5f, 0, 0},
        {&traffic.gameObject(), 0.6f, 0, 100},
        {&enemyCar, 5, 0, 0},
        {&untagged, 5, 0, 0},
        {&otherReceiver, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other->name() + " at " + std::to_string(c.speed));
        // Taken anew for each row, because the damage adds up over the table and just the loss
        // from this one hit is compared.
        const float robotBefore = noticed.health->enemyHealth;
        const int trafficBefore = traffic.HP;
        // Called directly with a made-up collision, so the speed is exact and no physics step
        // takes part.
        ram->onCollisionEnter(hit(*c.other, c.speed));
        EXPECT_FLOAT_EQ(robotBefore - noticed.health->enemyHealth, c.robotLoss);
        EXPECT_EQ(trafficBefore - traffic.HP, c.trafficLoss);
    }
    EXPECT_FLOAT_EQ(unaware.health->enemyHealth, 1000);
    EXPECT_EQ(untagged.getComponent<game::DamageManager>()->HP, 1000);
    EXPECT_EQ(otherReceiver.getComponent<game::DamageManager_TrafficCar>()->HP, 1000);
}

TEST_F(CarForms, DrivingIntoATrafficCarHurtsOncePerContact) {
    game::DamageManager& traffic = trafficCar({0, 0, -20}, 1000);
    // The car starts 0.3 above the ground, and this gives it time to settle before it drives off.
    w.world.advanceSeconds(0.5f);
    car->move(0, 1, 0);
    w.world.advanceSeconds(3);  // into the car and pushing against it
    // Three seconds of driving and pushing cost 100 once. If continued contact counted as well,
    // far more would be gone.
    EXPECT_EQ(traffic.HP, 900);
    // Backing off ends the contact, and the car is then brought to rest, so the next approach
    // makes a new contact. Neither step may cost hit points.
    car->move(0, -1, 0);
    w.world.advanceSeconds(1.5f);
    car->move(0, 0, 1);
    w.world.advanceSeconds(1);
    EXPECT_EQ(traffic.HP, 900);
    car->move(0, 1, 0);
    w.world.advanceSeconds(3);
    // The second contact takes another 100, so the damage is tied to the contact and not limited
    // to one per car.
    EXPECT_EQ(traffic.HP, 800);
}

TEST_F(CarForms, TruckPullsItsCameraBackWhenShown) {
    chase->distance = 6;
    chase->height = 2.5f;
    carObject->setActive(false);
    // Switching the car off and on runs the code for being shown again, now with the camera values
    // set above.
    carObject->setActive(true);
    EXPECT_FLOAT_EQ(chase->distance, 6);  // not the truck
    ram->truck = true;
    carObject->setActive(false);
    // Hiding the truck changes nothing; the camera is moved when it is shown again.
    EXPECT_FLOAT_EQ(chase->distance, 6);
    carObject->setActive(true);
    // Fixed values that replace the 6 and 2.5 from before, not offsets added to them.
    EXPECT_FLOAT_EQ(chase->distance, 9);
    EXPECT_FLOAT_EQ(chase->height, 2);
}

class Nitro : public CarForms {
  protected:
    Nitro() {
        wind = &w.world.createObject("Wind");
        wind->setActive(false);
        gasObject = &w.world.createObject("Gas");
        pedal = &gasObject->addComponent<engine::CarPedal>();
        nosObject = &w.world.createObject("Nitro");
        nitro = &nosObject->addComponent<noscontroller>();
        // The camera object and its component are set separately, because one test clears the
        // component to see it looked up on the object.
        nitro->_carCam = &chase->gameObject();
        nitro->_mycam = chase;
        nitro->_gas = gasObject;
        nitro->_windeffect = wind;
        // The sink keeps just the lines tagged noscontroller, so log output from the car or the
        // session does not disturb the comparison.
        sink = engine::log::addSink([this](const engine::LogRecord& r) {
            if (r.tag == "noscontroller") lines.push_back(r.message);
        });
    }
    // The sink writes to a member of this fixture, so it is removed here, before the members are
    // destroyed.
    ~Nitro() override { engine::log::removeSink(sink); }

    GameObject* wind = nullptr;
    GameObject* gasObject = nullptr;
    engine::CarPedal* pedal = nullptr;
    GameObject* nosObject = nullptr;
    noscontroller* nitro = nullptr;
    int sink = 0;
    std::vector<std::string> lines;
};

TEST_F(Nitro, PressWidensTheViewHoldsTheGasAndShowsTheEffects) {
    EXPECT_EQ(noscontroller::instance.get(), nitro);
    // 35 and 45 are neither the pressed pair nor the released pair, so the checks after the
    // release can show that fixed values are set and the old ones are not restored.
    chase->minFieldOfView = 35;
    chase->maxFieldOfView = 45;
    nitro->mouseDown();
    EXPECT_TRUE(nitro->nos);
    EXPECT_FLOAT_EQ(chase->minFieldOfView, 70);
    EXPECT_FLOAT_EQ(chase->maxFieldOfView, 90);
    EXPECT_TRUE(pedal->heldByCode());
    // The gas counts as pressed both on the pedal and as an input button, and the release has to
    // undo both.
    EXPECT_TRUE(w.world.input().getButton("Gas"));
    EXPECT_TRUE(wind->activeSelf());
    EXPECT_TRUE(flame->activeSelf());
    nitro->mouseUp();
    EXPECT_FALSE(nitro->nos);
    EXPECT_FLOAT_EQ(chase->minFieldOfView, 50);  // not what they were before the press
    EXPECT_FLOAT_EQ(chase->maxFieldOfView, 70);
    EXPECT_FALSE(pedal->held());
    EXPECT_FALSE(w.world.input().getButton("Gas"));
    EXPECT_FALSE(wind->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_EQ(lines, (std::vector<std::string>{"MouseDown", "MouseUp"}));
}

TEST_F(Nitro, HeldGasDrivesTheCarAndTheViewWidens) {
    // Turns the Gas button into throttle, so the whole way from the nitro press to the moving car
    // is covered. Tests that call move themselves do without it.
    carObject->addComponent<engine::CarUserControl>();
    w.world.advanceSeconds(0.5f);
    EXPECT_NEAR(chase->getComponent<engine::Camera>()->fieldOfView, 50, 0.1f);
    nitro->mouseDown();
    w.world.advanceSeconds(2);
    EXPECT_GT(car->currentSpeed(), 5.0f);
    const float fov = chase->getComponent<engine::Camera>()->fieldOfView;
    // The car has gained speed but not reached its top, so the view lies strictly between the
    // pressed limits of 70 and 90.
    EXPECT_GT(fov, 70.0f);
    EXPECT_LT(fov, 90.0f);
    nitro->mouseUp();
    // A short wait, so the car's control has read the released button before the throttle is
    // checked.
    w.world.advanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
}

TEST_F(Nitro, WorksWithoutACarInControlOrACameraComponent) {
    w.gm->activePlayer = w.player;  // the robot: no exhaust flame to show
    nitro->_mycam = nullptr;        // found on the camera object instead
    nitro->mouseDown();
    EXPECT_FLOAT_EQ(chase->maxFieldOfView, 90);
    EXPECT_TRUE(wind->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    // The release must also cope with no active player at all: it still resets the view and hides
    // the wind.
    w.gm->activePlayer = nullptr;
    nitro->mouseUp();
    EXPECT_FLOAT_EQ(chase->maxFieldOfView, 70);
    EXPECT_FALSE(wind->activeSelf());
    // One line for the press and one for the release, so both ran to their log call without a car.
    EXPECT_EQ(lines.size(), 2u);

    // The last nitro controller created holds the instance.
    GameObject& second = w.world.createObject("Nitro2");
    auto& other = second.addComponent<noscontroller>();
    EXPECT_EQ(noscontroller::instance.get(), &other);
}

}  // namespace
