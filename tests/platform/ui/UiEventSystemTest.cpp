#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A HUD with two buttons side by side (the right one with a label child), a fire button,
// a stick in the bottom-left corner and a slider; a dialog canvas above it, hidden.
class UiEventSystemTest : public ::testing::Test {
  protected:
    UiEventSystemTest() {
        left.onClick.addListener([this] { ++leftClicks; });
        right.onClick.addListener([this] { ++rightClicks; });
        uitest::element(rightObject, "Label", {0, 0}, {100, 50}).addComponent<Text>().text = "GO";
        fire.buttonName = "FireMissile";
        auto& sr = *stickObject.getComponent<RectTransform>();
        sr.anchorMin = sr.anchorMax = {0, 0};
        stick.radius = 100;
        dialogPanel.addComponent<Image>();
        dialogButton.addComponent<Image>();
        dialogButton.addComponent<Button>().onClick.addListener([this] { ++dialogClicks; });
        dialog.setActive(false);
        world.advanceFrames(1);
    }

    // Reference pixels from the screen's centre, at the reference size.
    static Vec2 at(float x, float y) { return {640 + x, 360 + y}; }

    World world;
    UiEventSystem events{world};
    GameObject& hud = uitest::canvas(world, "hud", 1);
    GameObject& leftObject = uitest::element(hud, "Left", {-200, 0}, {100, 50});
    Button& left = leftObject.addComponent<Button>();
    GameObject& rightObject = uitest::element(hud, "Right", {200, 0}, {100, 50});
    Button& right = rightObject.addComponent<Button>();
    GameObject& fireObject = uitest::element(hud, "Fire", {400, -200}, {100, 100});
    OnScreenButton& fire = fireObject.addComponent<OnScreenButton>();
    GameObject& stickObject = uitest::element(hud, "Stick", {150, 150}, {200, 200});
    OnScreenJoystick& stick = stickObject.addComponent<OnScreenJoystick>();
    GameObject& sliderObject = uitest::element(hud, "Volume", {0, 250}, {400, 40});
    Slider& slider = sliderObject.addComponent<Slider>();
    GameObject& dialog = uitest::canvas(world, "dialog", 5);
    GameObject& dialogPanel = uitest::element(dialog, "Panel", {0, 0}, {1280, 720});
    GameObject& dialogButton = uitest::element(dialogPanel, "Ok", {0, -100}, {100, 50});
    int leftClicks = 0, rightClicks = 0, dialogClicks = 0;
};

}  // namespace

TEST_F(UiEventSystemTest, AButtonClicksWhenReleasedOverIt) {
    EXPECT_TRUE(events.pointerDown(UiEventSystem::kMouse, at(-200, 0)));
    EXPECT_TRUE(events.isPressed(left));
    EXPECT_EQ(leftClicks, 0);
    EXPECT_TRUE(events.pointerUp(UiEventSystem::kMouse, at(-190, 10)));
    EXPECT_EQ(leftClicks, 1);
    EXPECT_FALSE(events.isPressed(left));

    // Dragged off before letting go: no click.
    events.pointerDown(UiEventSystem::kMouse, at(-200, 0));
    events.pointerMove(UiEventSystem::kMouse, at(0, 0));
    events.pointerUp(UiEventSystem::kMouse, at(0, 0));
    EXPECT_EQ(leftClicks, 1);

    // Pressed on one button, released on the other: neither.
    events.pointerDown(UiEventSystem::kMouse, at(-200, 0));
    events.pointerUp(UiEventSystem::kMouse, at(200, 0));
    EXPECT_EQ(leftClicks + rightClicks, 1);
}

TEST_F(UiEventSystemTest, ALabelPassesTheClickToItsButton) {
    events.pointerDown(0, at(200, 0));
    events.pointerUp(0, at(200, 0));
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(UiEventSystemTest, EmptySpaceAndDisabledButtons) {
    EXPECT_FALSE(events.pointerDown(UiEventSystem::kMouse, at(0, 0)));  // nothing there
    EXPECT_FALSE(events.pointerUp(UiEventSystem::kMouse, at(0, 0)));
    left.interactable = false;
    // The disabled button still keeps the pointer from the game, but does nothing.
    EXPECT_TRUE(events.pointerDown(UiEventSystem::kMouse, at(-200, 0)));
    EXPECT_FALSE(events.isPressed(left));
    events.pointerUp(UiEventSystem::kMouse, at(-200, 0));
    EXPECT_EQ(leftClicks, 0);
    left.interactable = true;
    leftObject.setActive(false);
    EXPECT_FALSE(events.pointerDown(UiEventSystem::kMouse, at(-200, 0)));
}

TEST_F(UiEventSystemTest, TheTopmostCanvasTakesThePointer) {
    dialog.setActive(true);
    // The dialog's panel covers the HUD's button.
    events.pointerDown(UiEventSystem::kMouse, at(-200, 0));
    events.pointerUp(UiEventSystem::kMouse, at(-200, 0));
    EXPECT_EQ(leftClicks, 0);
    events.pointerDown(UiEventSystem::kMouse, at(0, -100));
    events.pointerUp(UiEventSystem::kMouse, at(0, -100));
    EXPECT_EQ(dialogClicks, 1);
    // A panel that does not catch pointers lets them through.
    dialogPanel.getComponent<Image>()->raycastTarget = false;
    events.pointerDown(UiEventSystem::kMouse, at(-200, 0));
    events.pointerUp(UiEventSystem::kMouse, at(-200, 0));
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(UiEventSystemTest, OnScreenButtonsAreHeldWhileAnyPointerHoldsThem) {
    Input& input = world.input();
    events.pointerDown(3, at(400, -200));
    EXPECT_TRUE(input.getButton("FireMissile"));
    events.pointerDown(4, at(410, -190));
    events.pointerUp(3, at(0, 0));
    EXPECT_TRUE(input.getButton("FireMissile"));
    events.pointerUp(4, at(400, -200));
    EXPECT_FALSE(input.getButton("FireMissile"));

    events.pointerDown(3, at(400, -200));
    events.cancelAll();
    EXPECT_FALSE(input.getButton("FireMissile"));
}

// On a 21:9 window the stick sits elsewhere in pixels than in reference pixels; the
// axes must still follow the pointer's offset from where it is drawn.
TEST_F(UiEventSystemTest, TheStickFollowsThePointerOnAnyWindowShape) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1280, 720}, Case{2520, 1080}, Case{800, 800}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        events.setScreenSize(c.w, c.h);
        const float s =
            std::sqrt(static_cast<float>(c.w) / 1280.0f * static_cast<float>(c.h) / 720.0f);
        const Vec2 centre{150 * s, 150 * s};
        EXPECT_TRUE(events.pointerDown(UiEventSystem::kMouse, centre + Vec2{50 * s, 0}));
        EXPECT_NEAR(world.input().getAxis("Horizontal"), 0.5f, 1e-4f);
        events.pointerMove(UiEventSystem::kMouse, centre + Vec2{0, -300 * s});
        EXPECT_NEAR(world.input().getAxis("Vertical"), -1.0f, 1e-4f);
        EXPECT_NEAR(world.input().getAxis("Horizontal"), 0.0f, 1e-4f);
        events.pointerUp(UiEventSystem::kMouse, centre);
        EXPECT_FALSE(stick.held());
        EXPECT_EQ(world.input().getAxis("Vertical"), 0.0f);
    }
}

TEST_F(UiEventSystemTest, SlidersFollowTheDrag) {
    slider.setMaxValue(10);
    events.pointerDown(UiEventSystem::kMouse, at(-100, 250));
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f);
    events.pointerMove(UiEventSystem::kMouse, at(900, 0));  // past the end, off the slider
    EXPECT_NEAR(slider.value(), 10.0f, 1e-4f);
    events.pointerUp(UiEventSystem::kMouse, at(900, 0));
    events.pointerMove(UiEventSystem::kMouse, at(-200, 250));
    EXPECT_NEAR(slider.value(), 10.0f, 1e-4f);
}

TEST_F(UiEventSystemTest, TallSlidersFollowTheDragUpwards) {
    Slider& tall = uitest::element(hud, "Height", {500, 0}, {40, 400}).addComponent<Slider>();
    tall.setMaxValue(10);
    events.pointerDown(UiEventSystem::kMouse, at(500, -100));  // a quarter of the way up
    EXPECT_NEAR(tall.value(), 2.5f, 1e-4f);
    events.pointerMove(UiEventSystem::kMouse, at(500, 400));
    EXPECT_NEAR(tall.value(), 10.0f, 1e-4f);
    events.pointerUp(UiEventSystem::kMouse, at(500, 400));
}

TEST_F(UiEventSystemTest, PlayControlsAreLeftOutOfKeyboardNavigation) {
    hud.getComponent<Canvas>()->navigable = false;
    EXPECT_FALSE(events.navigate(1, 0));
    EXPECT_EQ(events.selected(), nullptr);
    EXPECT_FALSE(events.submit());
    EXPECT_EQ(leftClicks + rightClicks, 0);
    dialog.setActive(true);
    EXPECT_TRUE(events.navigate(1, 0));
    EXPECT_TRUE(events.submit());
    EXPECT_EQ(dialogClicks, 1);
}

TEST_F(UiEventSystemTest, NavigationMovesBetweenTheTopCanvasButtonsAndSubmits) {
    EXPECT_FALSE(events.submit());
    EXPECT_TRUE(events.navigate(1, 0));  // the first press selects the first button
    EXPECT_EQ(events.selected(), &left);
    EXPECT_TRUE(events.navigate(1, 0));
    EXPECT_EQ(events.selected(), &right);
    EXPECT_FALSE(events.navigate(1, 0));  // nothing further right
    EXPECT_EQ(events.selected(), &right);
    EXPECT_TRUE(events.submit());
    EXPECT_EQ(rightClicks, 1);

    dialog.setActive(true);
    EXPECT_TRUE(events.navigate(-1, 0));  // the selection moves to the dialog
    EXPECT_EQ(events.selected(), dialogButton.getComponent<Button>());
    EXPECT_TRUE(events.submit());
    EXPECT_EQ(dialogClicks, 1);
    dialogButton.getComponent<Button>()->interactable = false;
    EXPECT_EQ(events.selected(), nullptr);
    EXPECT_FALSE(events.submit());
}

// A small modal dialog over the HUD: nothing beneath it takes pointers (not even where the
// dialog does not reach), key shortcuts or the selection, while the dialog's own button
// and what is drawn after it stay live; closing it gives the HUD back.
TEST_F(UiEventSystemTest, AModalDialogKeepsPointersShortcutsAndNavigationFromWhatLiesBeneath) {
    GameObject& box = uitest::element(dialog, "Box", {0, 0}, {300, 300});
    box.addComponent<Image>();
    box.addComponent<ModalPanel>();
    GameObject& ok = uitest::element(box, "Ok", {0, -100}, {100, 50});
    ok.addComponent<Image>();
    int okClicks = 0;
    ok.addComponent<Button>().onClick.addListener([&] { ++okClicks; });
    ok.addComponent<ButtonShortcut>().buttonName = "Submit";
    leftObject.addComponent<ButtonShortcut>().buttonName = "Left";
    dialogPanel.setActive(false);
    dialog.setActive(true);
    world.advanceFrames(1);

    auto click = [&](Vec2 p) {
        const bool blocked = events.pointerDown(UiEventSystem::kMouse, p);
        events.pointerUp(UiEventSystem::kMouse, p);
        return blocked;
    };
    EXPECT_TRUE(click(at(-200, 0)));  // the HUD's button, beside the dialog
    EXPECT_TRUE(click(at(0, 300)));   // empty space: the veil still keeps it from the game
    EXPECT_TRUE(click(at(0, -100)));
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(okClicks, 1);

    world.input().setButton("Left", true);
    world.input().setButton("Submit", true);
    world.advanceFrames(1);
    world.input().setButton("Left", false);
    world.input().setButton("Submit", false);
    world.advanceFrames(1);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(okClicks, 2);
    EXPECT_TRUE(coveredByModal(world, leftObject));
    EXPECT_FALSE(coveredByModal(world, ok));

    EXPECT_TRUE(events.navigate(-1, 0));
    EXPECT_EQ(events.selected(), ok.getComponent<Button>());
    EXPECT_FALSE(events.navigate(-1, 0));  // the HUD's buttons are not within reach

    // A canvas drawn after the dialog is above it and stays live.
    GameObject& top = uitest::canvas(world, "top", 9);
    GameObject& above = uitest::element(top, "Above", {-200, 0}, {100, 50});
    int aboveClicks = 0;
    above.addComponent<Button>().onClick.addListener([&] { ++aboveClicks; });
    world.advanceFrames(1);
    click(at(-200, 0));
    EXPECT_EQ(aboveClicks, 1);
    top.setActive(false);

    dialog.setActive(false);
    EXPECT_FALSE(coveredByModal(world, leftObject));
    EXPECT_FALSE(click(at(0, 300)));
    click(at(-200, 0));
    EXPECT_EQ(leftClicks, 1);
}
