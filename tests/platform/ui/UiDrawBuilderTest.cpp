#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds boundsOf(const UiDrawList& list, size_t from = 0) {
    Bounds b;
    for (size_t i = from; i < list.vertices().size(); ++i) {
        const Vec2 p = list.vertices()[i].position;
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

class UiDrawBuilderTest : public ::testing::Test {
  protected:
    UiDrawList build(int w = 1280, int h = 720, const UiEventSystem* events = nullptr) {
        UiDrawList list;
        buildUiDrawList(world, w, h, {atlas, uitest::font(), events}, list);
        return list;
    }

    World world;
    SpriteAtlas atlas;
    GameObject& canvas = uitest::canvas(world, "hud", 0);
};

}  // namespace

TEST_F(UiDrawBuilderTest, AHorizontalBarShowsItsFillAmountScaledToTheWindow) {
    GameObject& barObject = uitest::element(canvas, "bar", {0, 0}, {400, 40});
    Image& bar = barObject.addComponent<Image>();
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.color = {0, 1, 0, 1};
    bar.setFillAmount(0.25f);
    const UiDrawList list = build(1920, 1080);
    ASSERT_EQ(list.triangleCount(), 2u);
    const Bounds b = boundsOf(list);
    // Centred 400×40 reference pixels at 1.5×: x from 960 - 300, a quarter of 600 wide.
    EXPECT_NEAR(b.minX, 660, 1e-3f);
    EXPECT_NEAR(b.maxX, 660 + 150, 1e-3f);
    EXPECT_NEAR(b.maxY - b.minY, 60, 1e-3f);
    EXPECT_EQ(list.vertices()[0].color, (Color{0, 1, 0, 1}));

    bar.setFillAmount(0.0f);
    EXPECT_EQ(build().triangleCount(), 0u);
}

TEST_F(UiDrawBuilderTest, HiddenCanvasesAndElementsDrawNothing) {
    uitest::element(canvas, "panel", {0, 0}, {100, 100}).addComponent<Image>();
    EXPECT_GT(build().triangleCount(), 0u);
    canvas.setActive(false);
    EXPECT_EQ(build().triangleCount(), 0u);
    canvas.setActive(true);
    canvas.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(build().triangleCount(), 0u);
}

TEST_F(UiDrawBuilderTest, PicturesKeepTheirShapeAndUnknownNamesArePanels) {
    Image& victory =
        uitest::element(canvas, "VictoryImg", {0, 0}, {640, 240}).addComponent<Image>();
    victory.sprite = "victory";
    UiDrawList list = build();
    ASSERT_EQ(list.triangleCount(), 2u);
    Bounds b = boundsOf(list);
    EXPECT_NEAR(b.maxX - b.minX, 240, 1e-3f);  // square, not stretched to 640
    victory.sprite = "no such picture";
    list = build();
    EXPECT_EQ(list.triangleCount(), 18u);  // nine slices keep the corners round
    b = boundsOf(list);
    EXPECT_NEAR(b.maxX - b.minX, 640, 1e-3f);
}

TEST_F(UiDrawBuilderTest, ButtonsShowNormalPressedSelectedAndDisabledLooks) {
    GameObject& o = uitest::element(canvas, "Play", {0, 0}, {220, 64});
    Image& image = o.addComponent<Image>();
    image.color = {0.5f, 0.5f, 1, 1};
    Button& button = o.addComponent<Button>();
    UiEventSystem events(world);

    auto firstColour = [&](const UiDrawList& l) { return l.vertices().at(0).color; };
    EXPECT_EQ(firstColour(build(1280, 720, &events)), (Color{0.5f, 0.5f, 1, 1}));

    events.pointerDown(UiEventSystem::kMouse, {640, 360});
    EXPECT_EQ(firstColour(build(1280, 720, &events)), image.color * button.pressedColor);
    events.pointerUp(UiEventSystem::kMouse, {0, 0});

    const size_t plain = build(1280, 720, &events).triangleCount();
    events.navigate(0, 1);
    EXPECT_EQ(build(1280, 720, &events).triangleCount(), plain + 8);  // outlined

    button.interactable = false;
    EXPECT_EQ(firstColour(build(1280, 720, &events)), image.color * button.disabledColor);
    EXPECT_EQ(build(1280, 720, &events).triangleCount(), plain);  // no longer selectable
}

TEST_F(UiDrawBuilderTest, TextIsDrawnFromTheFontAtlasInItsColour) {
    if (!uitest::font()) GTEST_SKIP() << "no UI font on this machine";
    Text& text = uitest::element(canvas, "Score", {0, 0}, {300, 50}).addComponent<Text>();
    text.text = "5 0";
    text.color = {1, 0, 0, 1};
    const UiDrawList list = build();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, UiTexture::Font);
    EXPECT_EQ(list.triangleCount(), 4u);  // two glyphs; the space has none
    EXPECT_EQ(list.vertices()[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(UiDrawBuilderTest, SlidersShowTheirValue) {
    GameObject& o = uitest::element(canvas, "Volume", {0, 0}, {400, 40});
    Slider& slider = o.addComponent<Slider>();
    slider.setValue(0.75f);
    const UiDrawList list = build();
    // The last quad is the knob, centred at three quarters of the width.
    const Bounds knob = boundsOf(list, list.vertices().size() - 6);
    EXPECT_NEAR((knob.minX + knob.maxX) / 2, 440 + 300, 1e-3f);
    EXPECT_NEAR(knob.maxX - knob.minX, 40, 1e-3f);
}

TEST_F(UiDrawBuilderTest, TallSlidersRunUpwardsWithAKnobAsWideAsThem) {
    GameObject& o = uitest::element(canvas, "Height", {0, 0}, {40, 400});
    Slider& slider = o.addComponent<Slider>();
    slider.setValue(0.25f);
    const UiDrawList list = build();
    const Bounds knob = boundsOf(list, list.vertices().size() - 6);
    EXPECT_NEAR(knob.maxX - knob.minX, 40, 1e-3f);
    EXPECT_NEAR((knob.minY + knob.maxY) / 2, 160 + 100, 1e-3f);
}

TEST_F(UiDrawBuilderTest, OnScreenSticksWithoutPicturesGetADefaultLook) {
    GameObject& o = uitest::element(canvas, "Stick", {0, 0}, {200, 200});
    OnScreenJoystick& stick = o.addComponent<OnScreenJoystick>();
    world.advanceFrames(1);
    stick.press({640 + 100, 360});
    const UiDrawList list = build();
    ASSERT_EQ(list.triangleCount(), 4u);  // ring and knob
    const Bounds knob = boundsOf(list, 6);
    EXPECT_NEAR((knob.minX + knob.maxX) / 2, 640 + 100, 1e-3f);
}
