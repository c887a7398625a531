// The mini dragons' flight model and keyboard panel: lift that fades with height, the
// speed keys, the bank and yaw that follow the stick, and the enemy car each entry brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/forms/DragonFlight.h"
#include "game/forms/MiniDragonControlPanel.h"
#include "game/forms/MiniDragonController.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GamePlayFixture.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/packages/RotorSpinner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vec3;
using game::MiniDragonController;
using game::MiniDragonControlPanel;

// A mini dragon floating free (no gravity, no drag) at a chosen height, so each velocity
// change is exactly the impulse the model added.
struct MiniDragonRig {
    // Owns the objects the pointers below refer to.
    engine::World world;
    GameObject* dragon = nullptr;
    engine::Rigidbody* body = nullptr;
    MiniDragonControlPanel* panel = nullptr;
    MiniDragonController* model = nullptr;

    explicit MiniDragonRig(float height = 0) {
        game::registerGameTypes();
        dragon = &world.createObject("MiniDragon");
        // Built while inactive, so that enabling, which sets the engine force, happens once the
        // body and the panel are wired up.
        dragon->setActive(false);
        dragon->transform().setPosition({0, height, 0});
        dragon->addComponent<engine::SphereCollider>().setRadius(0.5f);
        body = &dragon->addComponent<engine::Rigidbody>();
        body->setMass(4);
        body->setUseGravity(false);
        body->setDrag(0);
        body->setAngularDrag(0);
        panel = &dragon->addComponent<MiniDragonControlPanel>();
        model = &dragon->addComponent<MiniDragonController>();
        model->HelicopterModel = body;
        model->ControlPanel = panel;
        dragon->setActive(true);
    }
};

TEST(MiniDragonController, DefaultsAndTheEngineForceOfTheFirstAndLaterEntries) {
    MiniDragonRig r;
    EXPECT_FLOAT_EQ(r.model->TurnForce, 3);
    EXPECT_FLOAT_EQ(r.model->ForwardForce, 10);
    EXPECT_FLOAT_EQ(r.model->TurnTiltForce, 30);
    EXPECT_FLOAT_EQ(r.model->EffectiveHeight, 100);
    EXPECT_FLOAT_EQ(r.model->upForceMul, 50);
    EXPECT_FLOAT_EQ(r.model->turnForcePercent, 1.3f);
    EXPECT_TRUE(r.model->IsOnGround);
    EXPECT_FLOAT_EQ(r.model->_engineForce, 15);  // enabled, not yet started
    r.world.advanceFrames(1);
    // The first frame starts the component and raises the force from 15 to 20. Tests that compute
    // with the force run that frame first.
    EXPECT_FLOAT_EQ(r.model->_engineForce, 20);
    // The order is part of the behaviour: held keys are reported in this order, not in the order
    // they were pressed.
    EXPECT_EQ(r.panel->keyCodes,
              (std::vector<KeyCode>{KeyCode::Space, KeyCode::C, KeyCode::W, KeyCode::S, KeyCode::A,
                                    KeyCode::D, KeyCode::Q, KeyCode::E}));

    // Both flags are set so that the next entry has something to clear. The force is read before
    // another frame runs, so it shows what enabling alone sets.
    r.model->UpHeli(true);
    r.model->DownHeli(true);
    r.dragon->setActive(false);
    r.dragon->setActive(true);
    EXPECT_FLOAT_EQ(r.model->_engineForce, 15);
    EXPECT_FALSE(r.model->Up);
    EXPECT_FALSE(r.model->Down);
}

// One frame adds the lift impulse, the physics step of the next frame applies it: the
// body's vertical speed is then the force over the mass times one step.
TEST(MiniDragonController, ClimbFadesWithHeightAndDescendNeverDoes) {
    struct Case {
        float height;
        bool up;
        float perMass;  // the vertical force ÷ m
    };
    // At the ground 1000 equals upForceMul 50 times the started engine force 20. At 50 of the
    // effective height 100 half of it is left, and at 150 the lift stays at 0 instead of turning
    // into a downward push. Descending takes no account of height.
    const std::vector<Case> cases = {{0, true, 1000},    {50, true, 500},   {100, true, 0},
                                     {150, true, 0},     {0, false, -1000}, {50, false, -1000},
                                     {150, false, -1000}};
    for (const Case& c : cases) {
        MiniDragonRig r(c.height);
        (c.up ? r.model->Up : r.model->Down) = true;
        r.world.advanceFrames(2);
        // With a step of 0.02 s, 1000 becomes a speed of 20, and 500 becomes 10.
        EXPECT_NEAR(r.body->velocity().y, c.perMass * engine::Time::kFixedDeltaTime, 1e-3f)
            << "height " << c.height << (c.up ? " climbing" : " descending");
    }
}

TEST(MiniDragonController, StickPushesForwardAndBackInTheDragonsOwnAxes) {
    for (float stick : {1.0f, -0.5f}) {
        MiniDragonRig r;
        // Turned a quarter, so a push along the world's z axis instead of the dragon's own would
        // show up in the wrong component.
        r.dragon->transform().setEulerAngles({0, 90, 0});  // facing world +x
        r.world.input().setAxis("Vertical", stick);
        r.world.advanceFrames(2);
        // A full stick gives 10 × 0.02 = 0.2 and half a stick back gives -0.1. The mass of 4 does
        // not appear, so the force must grow with the mass.
        EXPECT_NEAR(r.body->velocity().x, stick * 10 * engine::Time::kFixedDeltaTime, 1e-3f);
        EXPECT_NEAR(r.body->velocity().z, 0, 1e-3f);
    }
}

TEST(MiniDragonController, BankFollowsTheStickAndYawTurnsTheSameWay) {
    struct Case {
        float stick;
        float roll;  // degrees, -180..180
    };
    for (const Case& c : {Case{1, -60}, Case{-1, 60}, Case{0.5f, -30}}) {
        MiniDragonRig r;
        r.world.input().setAxis("Horizontal", c.stick);
        r.world.advanceFrames(1);
        // Euler angles may come back as 359 for a roll of -1; deltaAngle from 0 turns that into a
        // signed angle.
        const float firstRoll = engine::mathf::deltaAngle(0, r.dragon->transform().eulerAngles().z);
        // Long enough for the easing to settle. If a sixtieth of the gap closes each frame, 480
        // frames leave about 0.02 of the 60 degrees, well within the tolerance of 0.5.
        r.world.advanceSeconds(8);
        const Vec3 e = r.dragon->transform().eulerAngles();
        EXPECT_NEAR(engine::mathf::deltaAngle(0, e.z), c.roll, 0.5f) << c.stick;
        // One frame covers a sixtieth of the way: -60 degrees gives -1.
        EXPECT_NEAR(firstRoll, c.roll * (1.0f / 60), 1e-3f) << "eased by frame time";
        EXPECT_NEAR(engine::mathf::deltaAngle(0, e.x), 0, 1e-2f);
        // Right stick turns clockwise seen from above: positive angular speed about up.
        EXPECT_GT(r.body->angularVelocity().y * c.stick, 0) << c.stick;
    }
}

TEST(MiniDragonController, YawTorqueEasesTowardsSevenTimesTheStickAtTheTurnRate) {
    MiniDragonRig r;
    // Lets the components start with the stick at rest, so the easing below begins at 0.
    r.world.advanceFrames(1);
    r.world.input().setAxis("Horizontal", 1);
    r.world.advanceFrames(1);
    // Target 3 × 7 = 21, reached by 0.02 × 3 of the way each frame.
    EXPECT_NEAR(r.model->hTurn, 21 * 0.06f, 1e-4f);
    r.world.advanceFrames(1);
    // The second frame covers 0.06 of what is left: from 1.26 the gap is 19.74, which gives about
    // 2.44.
    EXPECT_NEAR(r.model->hTurn, 21 * 0.06f + (21 - 21 * 0.06f) * 0.06f, 1e-4f);
}

TEST(MiniDragonControlPanel, SpeedKeysMoveTheEngineForceByHalfAStepDownToThreeAndUpWithoutLimit) {
    MiniDragonRig r;
    r.world.advanceFrames(1);
    r.world.input().setKey(KeyCode::C, true);
    r.world.advanceSeconds(0.1);  // five physics steps
    // Started at 20, less five steps of 0.5.
    EXPECT_FLOAT_EQ(r.model->_engineForce, 17.5f);
    r.world.advanceSeconds(2);
    // From 17.5 the floor of 3 is reached after 29 steps; the rest of the two seconds must not
    // take it lower.
    EXPECT_FLOAT_EQ(r.model->_engineForce, 3);
    // Released before Space goes down, or the two keys would work against each other.
    r.world.input().setKey(KeyCode::C, false);
    r.world.input().setKey(KeyCode::Space, true);
    r.world.advanceSeconds(2);  // a hundred steps
    // A hundred steps of 0.5 on top of 3.
    EXPECT_FLOAT_EQ(r.model->_engineForce, 53);
}

TEST(MiniDragonControlPanel, MoveAndTurnKeysCountOnlyOnceTheDragonHasLeftTheGround) {
    MiniDragonRig r;
    r.world.advanceFrames(1);
    r.world.input().setKey(KeyCode::W, true);
    r.world.input().setKey(KeyCode::E, true);
    r.world.advanceSeconds(0.2);
    EXPECT_FLOAT_EQ(r.model->hMove.y, 0);
    EXPECT_NEAR(r.body->angularVelocity().y, 0, 1e-6f);

    // Set by hand, with both keys still held, so the ground flag is the one thing that changes
    // between the two halves.
    r.model->IsOnGround = false;
    r.world.advanceSeconds(0.2);  // ten steps of 0.02
    EXPECT_NEAR(r.model->hMove.y, 0.2f, 1e-4f);
    EXPECT_GT(r.body->angularVelocity().y, 0);

    // Let go: the move state drifts back by a step each physics step.
    r.world.input().setKey(KeyCode::W, false);
    r.world.input().setKey(KeyCode::E, false);
    r.world.advanceSeconds(0.1);
    // Five steps of 0.02 back from 0.2.
    EXPECT_NEAR(r.model->hMove.y, 0.1f, 1e-4f);
}

TEST(MiniDragonControlPanel, ReportsHeldMovementKeysInKeyOrderEveryStepAndBringsTheMusicBack) {
    MiniDragonRig r;
    GameObject& music = r.world.createObject("Music");
    auto& source = music.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = "menu_music";
    // Silent at first, so that the M key's effect can be seen in the volume.
    source.setVolume(0);
    r.panel->MusicSound = &source;
    std::vector<std::vector<game::PressedKeyCode>> reports;
    r.panel->KeyPressed.addListener(
        [&](std::vector<game::PressedKeyCode> k) { reports.push_back(k); });
    // Pressed in a different order from the panel's key list, so the expected report shows which
    // of the two orders counts.
    r.world.input().setKey(KeyCode::E, true);
    r.world.input().setKey(KeyCode::Space, true);
    r.world.input().setKey(KeyCode::A, true);
    // 0.04 s rounds up to three frames, or 0.05 s, which holds two physics steps of 0.02 s and so
    // gives two reports.
    r.world.advanceSeconds(0.04);
    ASSERT_EQ(reports.size(), 2u);
    using P = game::PressedKeyCode;
    EXPECT_EQ(reports[0], (std::vector<P>{P::SpeedUpPressed, P::LeftPressed, P::TurnRightPressed}));

    r.world.input().reset();
    r.world.advanceSeconds(0.02);
    // A step with no key held still reports, with an empty list.
    EXPECT_TRUE(reports.back().empty());
    r.world.input().setKey(KeyCode::M, true);
    r.world.advanceSeconds(0.02);
    EXPECT_FLOAT_EQ(source.volume(), 1);
}

TEST(MiniDragonController, EngineForceSetterDrivesTheWingsThePitchAndTheHeightText) {
    MiniDragonRig r;
    GameObject& wings = r.world.createObject("Wings");
    auto& main = wings.addComponent<engine::RotorSpinner>();
    auto& sub = wings.addComponent<engine::RotorSpinner>();
    auto& sound = wings.addComponent<engine::AudioSource>();
    auto& text = wings.addComponent<engine::Text>();
    r.model->MainRotorController = &main;
    r.model->SubRotorController = &sub;
    r.model->HelicopterSound = &sound;
    r.model->InfoText = &text;
    struct Case {
        float value;
        float pitch;
        const char* text;
    };
    for (const Case& c : {Case{20, 0.5f, "Height [ 20 ] "}, Case{60.7f, 1.2f, "Height [ 60 ] "}}) {
        // No frame runs in this test, so the values checked below come straight from the setter
        // and not from an update.
        r.model->setEngineForce(c.value);
        EXPECT_FLOAT_EQ(r.model->EngineForce(), c.value);
        EXPECT_FLOAT_EQ(main.speed, c.value * 80);
        EXPECT_FLOAT_EQ(sub.speed, c.value * 40);
        // The pitch does not keep growing in proportion: from 0.5 at 20 it would be about 1.52 at
        // 60.7, but it stops at 1.2.
        EXPECT_FLOAT_EQ(sound.pitch(), c.pitch);
        EXPECT_EQ(text.text, c.text);
    }
    struct Text {
        float value;
        const char* text;
    };
    // The text drops the fraction, so 2.9 shows as 2 and -0.4 as 0 without a minus sign. Infinity
    // has no whole-number value and is written as inf.
    for (const Text& c : {Text{-0.4f, "Height [ 0 ] "}, Text{2.9f, "Height [ 2 ] "},
                          Text{engine::mathf::kInfinity, "Height [ inf ] "}}) {
        EXPECT_EQ(game::dragonflight::heightText(c.value), c.text) << c.value;
    }
    // The slider entry writes the force alone.
    r.model->Adjustheight(7);
    EXPECT_FLOAT_EQ(r.model->_engineForce, 7);
    // Still the speed from the last setter call, 60.7 × 80, although the force is now 7.
    EXPECT_FLOAT_EQ(main.speed, 60.7f * 80);
}

// In the level: the form's entry brings one enemy car 2 s later, every time.
TEST(MiniDragonInLevel, EachEntryBringsOneEnemyCarTwoSecondsLater) {
    for (int choice : {1, 2}) {
        gameplay_test::GamePlay g;
        g.start({{game::keys::kMode, 2}, {game::keys::kAir, choice}});
        game::GameManager& gm = g.gm();
        // The choice stored before the start decides which of the two dragons is the active
        // player; both must behave alike.
        engine::GameObject* form =
            choice == 1 ? gm.miniDragonplayer.get() : gm.miniDragon2player.get();
        ASSERT_EQ(gm.activePlayer.get(), form);
        // Has to follow the start, which schedules that wave. Left pending, it could add cars to
        // the counts below.
        gm.cancelInvoke("SpawnEnemyCarAi");  // the level's own first wave
        g.world.advanceSeconds(1.9);
        EXPECT_EQ(g.enemyCount(), 0);
        g.world.advanceSeconds(0.1);
        EXPECT_EQ(g.enemyCount(), 1);

        auto* model = form->getComponent<MiniDragonController>();
        // Moved away from 15 so that the reset on the next entry can be seen.
        model->_engineForce = 30;
        form->setActive(false);
        form->setActive(true);
        EXPECT_FLOAT_EQ(model->_engineForce, 15);
        g.world.advanceSeconds(1.9);
        EXPECT_EQ(g.enemyCount(), 1);
        g.world.advanceSeconds(0.1);
        // The first car is still counted, so the second entry brings the total to two.
        EXPECT_EQ(g.enemyCount(), 2);
    }
}

}  // namespace
