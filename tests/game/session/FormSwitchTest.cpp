// Form switching in the real "GamePlay" scene: what is shown, hidden and targeted at the
// start of a switch, in its middle and after its 1.5 s.
#include <gtest/gtest.h>

#include <string>

#include "game/session/GamePlayFixture.h"
#include "game/session/OnEnablerobottransform.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;
using Ref = game::GameManager::ObjectRef;

// The three objects that are shown and hidden together for one form. The test compares a switch
// through these triples, whichever form is involved.
struct Parts {
    Ref form, camera, canvas;
};

Parts robot(const game::GameManager& gm) {
    return {gm.robotPlayer, gm.mainCamera, gm.player_Canvas};
}

// The form each switch pair brings, by robot selection.
Parts target(const game::GameManager& gm, int toSwitch, int selection) {
    // The three cars share one camera and one canvas, while each flyer and each beast has its own.
    const Ref cars[] = {gm.Car1Player, gm.Car2Player, gm.Car3Player};
    // Indexed by robot selection, so the order matters: selection 0 flies the mini dragon and
    // selection 1 the dragon.
    const Parts flyers[] = {{gm.miniDragonplayer, gm.minidragonCamera, gm.minidragoncanvas},
                            {gm.dragonplayer, gm.dragonCamera, gm.dragon_canvas},
                            {gm.miniDragon2player, gm.minidragon2Camera, gm.minidragon2Canvas}};
    const Parts beasts[] = {{gm.dinoplayer, gm.dinoCamera, gm.dinoCanvas},
                            {gm.elephantplayer, gm.elephantCamera, gm.elephantCanvas},
                            {gm.bullplayer, gm.bullCamera, gm.bullCanvas}};
    // Only the outgoing switches 0, 2 and 4 are meant here. Any number other than 0 or 2 falls
    // through to the beasts, and the selection must be 0 to 2 to stay inside the arrays.
    if (toSwitch == 0) return {cars[selection], gm.carCamera, gm.carCanvas};
    if (toSwitch == 2) return flyers[selection];
    return beasts[selection];
}

class FormSwitch : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FormSwitch, ThereAndBackShowsEachFormAfterTheMorph) {
    const auto [toSwitch, selection] = GetParam();
    GamePlay g;
    g.start({{kMode, 0}, {kVehicleIndex, selection}});
    game::GameManager& gm = g.gm();
    const Parts from = robot(gm);
    const Parts to = target(gm, toSwitch, selection);
    // Cars have a morph object of their own; flyers and beasts share the other one. The same
    // object is used again on the way back.
    const Ref morph = toSwitch == 0 ? gm.robotToVehicle : gm.RobotToOthers;
    const float health = gm.playerHealth;

    gm.Transformation(toSwitch);
    // At once: the robot and its view are gone, the morph stands in, the target is aimed at.
    EXPECT_TRUE(gm.isTransforming);
    EXPECT_FALSE(g.shown(gm.generalUI));
    EXPECT_FALSE(g.shown(from.form) || g.shown(from.camera) || g.shown(from.canvas));
    EXPECT_TRUE(g.shown(morph));
    EXPECT_FALSE(g.shown(to.form));
    // The active player changes at the start, while the new form is still hidden, so code that
    // follows it during the morph already has the new target.
    EXPECT_EQ(gm.activePlayer.get(), to.form.get());
    EXPECT_EQ(gm.minimapController->target(), to.form.get());

    g.world.advanceFrames(88);  // 1.47 s
    EXPECT_FALSE(g.shown(to.form));
    // 1.5 s is 90 frames of 1/60 s. The form may appear on frame 89, 90 or 91, which leaves room
    // for rounding in the summed frame times.
    for (int i = 0; i < 3 && !g.shown(to.form); ++i) g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(to.form) && g.shown(to.camera) && g.shown(to.canvas));
    EXPECT_FALSE(g.shown(morph));
    EXPECT_TRUE(g.shown(gm.generalUI));
    EXPECT_FALSE(gm.isTransforming);
    EXPECT_NEAR(engine::distance(to.form->transform().position(), morph->transform().position()), 0,
                1e-4f);
    // The buttons are checked one frame after the form appears, and again one frame after the
    // robot is back.
    g.world.advanceFrames(1);
    // The robot's switch buttons are away with the robot; the form's return button is there.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.shown(gm.transformBtn[static_cast<size_t>(i)]));
    EXPECT_TRUE(g.shown(to.canvas) &&
                to.canvas->transform().find("ReturnButton")->gameObject().activeInHierarchy());

    // The odd number after each outgoing switch is its return: 0 pairs with 1, 2 with 3 and 4 with
    // 5.
    gm.Transformation(toSwitch + 1);
    EXPECT_EQ(gm.activePlayer.get(), from.form.get());
    EXPECT_FALSE(g.shown(to.form) || g.shown(to.camera) || g.shown(to.canvas));
    EXPECT_TRUE(g.shown(morph));
    g.world.advanceSeconds(1.51);
    EXPECT_TRUE(g.shown(from.form) && g.shown(from.camera) && g.shown(from.canvas));
    EXPECT_FALSE(g.shown(morph));
    EXPECT_TRUE(g.shown(gm.generalUI));
    g.world.advanceFrames(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.shown(gm.transformBtn[static_cast<size_t>(i)]));
    // A round trip must neither heal nor hurt the player.
    EXPECT_EQ(gm.playerHealth, health);
}

// Three outgoing switches times three selections make nine cases.
INSTANTIATE_TEST_SUITE_P(EverySelection, FormSwitch,
                         ::testing::Combine(::testing::Values(0, 2, 4),
                                            ::testing::Values(0, 1, 2)));

TEST(FormSwitchEdges, PauseHoldsTheSwitchInItsMiddle) {
    GamePlay g;
    g.start({{kMode, 0}, {kVehicleIndex, 1}});
    game::GameManager& gm = g.gm();
    gm.Transformation(4);
    g.world.time().setTimeScale(0);
    // With the time scale at 0 these 5 s add nothing to the switch, which is why the full 1.5 s
    // must still pass after the scale returns to 1.
    g.world.advanceSeconds(5);
    EXPECT_TRUE(gm.isTransforming);
    EXPECT_FALSE(g.shown(gm.elephantplayer));
    g.world.time().setTimeScale(1);
    g.world.advanceSeconds(1.51);
    EXPECT_TRUE(g.shown(gm.elephantplayer));
}

TEST(FormSwitchEdges, OutOfRangeSwitchOrSelectionLeavesOnlyTheUiHidden) {
    struct Row {
        int selection, player;
    };
    // The first two rows have a valid selection with a bad switch number, the last two a valid
    // switch with a selection beyond 2.
    for (Row row : {Row{0, 7}, Row{0, -1}, Row{3, 0}, Row{5, 4}}) {
        SCOPED_TRACE(testing::Message()
                     << "selection " << row.selection << " switch " << row.player);
        GamePlay g;
        g.start({{kMode, 0}});
        game::GameManager& gm = g.gm();
        // Set after the start, so the scene is built with a valid selection and only the switch
        // sees the bad one.
        gm.robotselection = row.selection;
        gm.Transformation(row.player);
        EXPECT_FALSE(gm.isTransforming);
        EXPECT_TRUE(g.shown(gm.robotPlayer));
        g.world.advanceSeconds(2);
        EXPECT_FALSE(g.shown(gm.generalUI));
        EXPECT_TRUE(g.shown(gm.robotPlayer));
    }
}

TEST(FormSwitchEdges, RobotToFlyerWithAnUnknownSelectionBringsTheDragon) {
    GamePlay g;
    g.start({{kMode, 0}});
    game::GameManager& gm = g.gm();
    gm.robotselection = 7;
    // Unlike switches 0 and 4, which do nothing for an unknown selection, switch 2 has a fallback
    // and completes normally.
    gm.Transformation(2);
    EXPECT_EQ(gm.activePlayer.get(), gm.dragonplayer.get());
    g.world.advanceSeconds(1.51);
    EXPECT_TRUE(g.shown(gm.dragonplayer) && g.shown(gm.dragonCamera));
    EXPECT_TRUE(g.shown(gm.generalUI));
}

TEST(FormSwitchEdges, SecondFlyerReturnEndsAtTheLionMorphForTheThirdRobot) {
    GamePlay g;
    g.start({{kMode, 0}, {kVehicleIndex, 2}});
    game::GameManager& gm = g.gm();
    gm.Transformation(2);
    g.world.advanceSeconds(1.51);
    gm.isDragonFly = true;
    // Moving this object to a place of its own makes the final position tell which morph the robot
    // was put at. RobotToOthers is the one shown, yet the robot must end at (3, 0, 4).
    gm.RobotToLion->transform().setPosition({3, 0, 4});
    // Switch 6 is the return from the second flyer and must also clear the flying flag, set by
    // hand above.
    gm.Transformation(6);
    EXPECT_FALSE(gm.isDragonFly);
    EXPECT_TRUE(g.shown(gm.RobotToOthers));
    EXPECT_FALSE(g.shown(gm.miniDragon2player));
    g.world.advanceSeconds(1.51);
    EXPECT_TRUE(g.shown(gm.robotPlayer) && g.shown(gm.mainCamera) && g.shown(gm.player_Canvas));
    EXPECT_NEAR(engine::distance(gm.robotPlayer->transform().position(), {3, 0, 4}), 0, 1e-4f);
}

TEST(FormSwitchEdges, AuraFollowsTheRobotTransformComponent) {
    engine::World world;
    engine::GameObject& aura = world.createObject("Aura");
    engine::GameObject& robot = world.createObject("Robot");
    auto& c = robot.addComponent<game::OnEnablerobottransform>();
    // The reference is assigned before the robot is toggled, so both the disabling and the
    // enabling act on the aura.
    c.auratest = &aura;
    robot.setActive(false);
    EXPECT_FALSE(aura.activeSelf());
    robot.setActive(true);
    EXPECT_TRUE(aura.activeSelf());
}

}  // namespace
