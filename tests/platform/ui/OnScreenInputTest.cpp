/*
 * Plays touches on a stick, a fire button and the rig above them, then reads the results back
 * through Input, as game code would. A press, drag or release is made directly on the control, and
 * the world is stepped where a frame must pass. The two controls differ in timing: a held stick's
 * axes are read after a step, while a button's state shows as soon as the pointer call returns.
 * Letting go works at once for both, whether by release, by hiding or by disabling. Button edges
 * last until the next step, so the order of checks and steps matters in these tests.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// A 1280x720 canvas with a rig holding a stick centred at (200, 150) and a fire button.
class OnScreenInputTest : public ::testing::Test {
  protected:
    // The member initialisers below have already created the objects when this body runs. Anchors
    // from zero to one with no extra size stretch the rig over the whole canvas, so positions
    // given to its children are canvas positions.
    OnScreenInputTest() {
        canvas.addComponent<Canvas>();
        auto& area = rig.addComponent<RectTransform>();
        area.anchorMin = Vec2::zero();
        area.anchorMax = Vec2::one();
        area.sizeDelta = Vec2::zero();
        auto& rect = stickObject.addComponent<RectTransform>();
        // Both anchors sit in the bottom left corner, so anchoredPosition counts from there. With
        // the pivot left in the middle, it is also the centre of the stick.
        rect.anchorMin = rect.anchorMax = Vec2::zero();
        rect.anchoredPosition = {200, 150};
        rect.sizeDelta = {200, 200};
        fire.buttonName = "FireMissile";
    }

    Input& input() { return world.input(); }
    Vec2 axes() { return {input().getAxis("Horizontal"), input().getAxis("Vertical")}; }

    // The objects below are created in the world and kept as references, so it has to be declared
    // first. In the same way each parent comes before its children.
    World world;
    GameObject& canvas = world.createObject("canvas");
    GameObject& rig = world.createObject("rig", &canvas.transform());
    ControlsRig& controls = rig.addComponent<ControlsRig>();
    GameObject& stickObject = world.createObject("stick", &rig.transform());
    OnScreenJoystick& stick = stickObject.addComponent<OnScreenJoystick>();
    GameObject& buttonObject = world.createObject("fire", &rig.transform());
    OnScreenButton& fire = buttonObject.addComponent<OnScreenButton>();
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST_F(OnScreenInputTest, CentreFollowsAnchorsPivotAndParents) {
    expectNear(canvasCentreOf(stickObject), {200, 150});
    auto& rect = *stickObject.getComponent<RectTransform>();
    // From here the rect hangs on the bottom right corner by its own bottom right corner. The
    // pivot lands at (1260, 30), and the centre lies half the 200 size further left and up, at
    // (1160, 130).
    rect.anchorMin = rect.anchorMax = {1, 0};
    rect.pivot = {1, 0};
    rect.anchoredPosition = {-20, 30};
    expectNear(canvasCentreOf(stickObject), {1280 - 20 - 100, 30 + 100});
}

TEST_F(OnScreenInputTest, AxesFollowThePointerWithinTheCircle) {
    // Set here so that the table can be worked out by hand: an offset from (200, 150) divided by
    // 100 is the axis value.
    stick.radius = 100;
    struct Case {
        Vec2 pointer;
        float deadZone;
        Vec2 expected;
    };
    // The offset is cut to the circle before the dead zone is applied. The diagonal (100, 100) is
    // 141.4 long and shrinks to 70.7 each way. With a dead zone of 0.2, an offset of 15 gives 0.15
    // and reads as zero, and the full 1 still comes out as (1 - 0.2) / 0.8 = 1.
    const Case cases[] = {
        {{200, 150}, 0.0f, {0, 0}},                      // centre
        {{250, 150}, 0.0f, {0.5f, 0}},                   // half way right
        {{200, 50}, 0.0f, {0, -1}},                      // on the rim below
        {{500, 150}, 0.0f, {1, 0}},                      // far outside: clamped to the circle
        {{300, 250}, 0.0f, {0.70710677f, 0.70710677f}},  // diagonal outside: unit length
        {{215, 150}, 0.2f, {0, 0}},                      // inside the dead zone
        {{260, 150}, 0.2f, {0.5f, 0}},                   // rescaled beyond it: (0.6 - 0.2) / 0.8
        {{140, 150}, 0.2f, {-0.5f, 0}},
        {{400, 150}, 0.2f, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.pointer.x << "," << c.pointer.y << " dz " << c.deadZone);
        stick.deadZone = c.deadZone;
        stick.press(c.pointer);
        world.step();
        expectNear(axes(), c.expected);
        // No step follows, so release itself has to clear the axes. It also leaves the stick at
        // rest for the next case.
        stick.release();
        expectNear(axes(), {0, 0});
    }
}

TEST_F(OnScreenInputTest, DraggingUpdatesAndReleaseZeroesTheAxes) {
    // A drag that no press came before must not take hold of the stick.
    stick.drag({300, 150});
    world.step();
    expectNear(axes(), {0, 0});

    stick.press({200, 150});
    // 50 up from the centre gives 0.5, as the stick reaches 100 here without a radius being set.
    stick.drag({200, 200});
    world.step();
    expectNear(axes(), {0, 0.5f});
    // Written every frame while held, so other writers cannot leave it stale.
    input().setAxis("Vertical", 0);
    world.step();
    expectNear(axes(), {0, 0.5f});

    stick.release();
    world.step();
    expectNear(axes(), {0, 0});
    EXPECT_FALSE(stick.held());
}

TEST_F(OnScreenInputTest, DisabledOrHiddenStickLetsGo) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers. The
        // stick is therefore passed in.
        void (*off)(OnScreenJoystick&);
    };
    const Case cases[] = {
        {"disabled", [](OnScreenJoystick& s) { s.setEnabled(false); }},
        {"hidden", [](OnScreenJoystick& s) { s.gameObject().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stick.press({300, 150});
        world.step();
        expectNear(axes(), {1, 0});
        // The axes are checked without a step in between, so switching off has to zero them during
        // the call. A stick that waited for its next update would leave them stuck, since it gets
        // none while off.
        c.off(stick);
        expectNear(axes(), {0, 0});
        stick.press({300, 150});
        EXPECT_FALSE(stick.held());
        // Both switches are turned back on whichever case ran, or the next press would be refused.
        stick.setEnabled(true);
        stickObject.setActive(true);
    }
}

TEST_F(OnScreenInputTest, ButtonGivesPressAndReleaseEdges) {
    fire.pointerDown();
    EXPECT_TRUE(input().getButton("FireMissile"));
    EXPECT_TRUE(input().getButtonDown("FireMissile"));
    // The step ends the frame of the press: the button stays down but its edge is over.
    world.step();
    EXPECT_TRUE(input().getButton("FireMissile"));
    EXPECT_FALSE(input().getButtonDown("FireMissile"));

    fire.pointerDown();
    world.step();
    EXPECT_FALSE(input().getButtonDown("FireMissile"));

    // One pointerUp is enough after two pointerDown calls, so presses are not counted.
    fire.pointerUp();
    EXPECT_FALSE(input().getButton("FireMissile"));
    EXPECT_TRUE(input().getButtonUp("FireMissile"));
    world.step();
    EXPECT_FALSE(input().getButtonUp("FireMissile"));
}

TEST_F(OnScreenInputTest, HiddenButtonReleasesAndIgnoresPresses) {
    fire.pointerDown();
    world.step();
    buttonObject.setActive(false);
    EXPECT_FALSE(input().getButton("FireMissile"));
    EXPECT_TRUE(input().getButtonUp("FireMissile"));
    // Clears the release edge before a new press is tried on the hidden button.
    world.step();
    fire.pointerDown();
    EXPECT_FALSE(input().getButton("FireMissile"));
}

TEST_F(OnScreenInputTest, ControlsRigHiddenReleasesEverything) {
    // Outside the circle on the diagonal, so the horizontal axis is about 0.707 and passes the
    // check for more than 0.5.
    stick.press({300, 250});
    fire.pointerDown();
    world.step();
    EXPECT_TRUE(input().getButton("FireMissile"));
    EXPECT_GT(input().getAxis("Horizontal"), 0.5f);

    controls.hide();
    EXPECT_FALSE(controls.shown());
    EXPECT_FALSE(input().getButton("FireMissile"));
    expectNear(axes(), {0, 0});
    // A further step shows that the hidden stick does not write its old value again.
    world.step();
    expectNear(axes(), {0, 0});

    // Showing the rig must not bring back the holds from before; the controls wait for a new
    // press.
    controls.show();
    EXPECT_TRUE(controls.shown());
    world.step();
    EXPECT_FALSE(stick.held());
    EXPECT_FALSE(input().getButton("FireMissile"));
    stick.press({200, 250});
    world.step();
    expectNear(axes(), {0, 1});
}

TEST_F(OnScreenInputTest, DisablingTheRigComponentAloneReleasesToo) {
    stick.press({300, 150});
    fire.pointerDown();
    // The rig's object stays active here. Turning off the component has to release the controls by
    // itself, and no step runs to help it.
    controls.setEnabled(false);
    EXPECT_FALSE(stick.held());
    EXPECT_FALSE(fire.held());
    expectNear(axes(), {0, 0});
}

TEST_F(OnScreenInputTest, ShortcutsClickButtonsAndHoldTouchButtonsWhileShown) {
    GameObject& power = world.createObject("power", &rig.transform());
    auto& button = power.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    power.addComponent<ButtonShortcut>().buttonName = "Power1";
    // This shortcut sits on the touch button, so holding Nitro holds the button, which in turn
    // holds FireMissile.
    buttonObject.addComponent<ButtonShortcut>().buttonName = "Nitro";
    world.advanceFrames(1);

    input().setButton("Power1", true);
    input().setButton("Nitro", true);
    world.advanceFrames(3);
    EXPECT_EQ(clicks, 1);  // once per press, not per frame held
    EXPECT_TRUE(fire.held());
    EXPECT_TRUE(input().getButton("FireMissile"));
    input().setButton("Power1", false);
    input().setButton("Nitro", false);
    world.advanceFrames(1);
    EXPECT_FALSE(fire.held());
    EXPECT_FALSE(input().getButton("FireMissile"));

    // Two more presses that must not click: the first while the button is not interactable, the
    // second while its object is inactive. Interactable is restored in between, so only the hidden
    // object can stop the second.
    button.interactable = false;
    input().setButton("Power1", true);
    world.advanceFrames(1);
    input().setButton("Power1", false);
    button.interactable = true;
    power.setActive(false);
    input().setButton("Power1", true);
    world.advanceFrames(1);
    EXPECT_EQ(clicks, 1);
}
