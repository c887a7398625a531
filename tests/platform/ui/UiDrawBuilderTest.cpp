/*
 * Builds draw lists from small UI trees and checks their geometry, colours and batches. Each test
 * puts elements under the shared canvas and calls build, which fills a new list from the current
 * state of the world, so a change shows up only in the next build. Vertices are stored in drawing
 * order and a quad takes six of them. The tests therefore find a part by its index: 0 for the
 * first quad, 6 for the second, or six from the end for the last.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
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

// Starts inside out, so the first vertex replaces all four values. With no vertices it stays that
// way.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Measures from the given vertex to the end of the list, so later quads are included as well.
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
    // Without an event system nothing can look pressed or selected. The font is null on machines
    // that have none, and the tests that need text skip themselves then.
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
    // The fill cuts the width only; the height is the full 40 at 1.5 times.
    EXPECT_NEAR(b.maxY - b.minY, 60, 1e-3f);
    EXPECT_EQ(list.vertices()[0].color, (Color{0, 1, 0, 1}));

    // An empty bar adds no quad at all, not one of zero width.
    bar.setFillAmount(0.0f);
    EXPECT_EQ(build().triangleCount(), 0u);
}

TEST_F(UiDrawBuilderTest, HiddenCanvasesAndElementsDrawNothing) {
    uitest::element(canvas, "panel", {0, 0}, {100, 100}).addComponent<Image>();
    // Shows that the panel does draw, without which the zero counts below would prove nothing.
    EXPECT_GT(build().triangleCount(), 0u);
    canvas.setActive(false);
    EXPECT_EQ(build().triangleCount(), 0u);
    // Active again, so that the last check depends on the Canvas component alone.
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
    // Nine quads of two triangles. Only the middle parts stretch, so a panel can fill the whole
    // 640 width.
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

    // The button's image is the first thing drawn, so vertex 0 has its colour. at() throws on an
    // empty list, where plain indexing would be undefined.
    auto firstColour = [&](const UiDrawList& l) { return l.vertices().at(0).color; };
    EXPECT_EQ(firstColour(build(1280, 720, &events)), (Color{0.5f, 0.5f, 1, 1}));

    events.pointerDown(UiEventSystem::kMouse, {640, 360});
    EXPECT_EQ(firstColour(build(1280, 720, &events)), image.color * button.pressedColor);
    // Let go away from the button, so the press ends without a click and the normal look returns.
    events.pointerUp(UiEventSystem::kMouse, {0, 0});

    // Counted after the release and before anything is selected, as the base for both outline
    // checks.
    const size_t plain = build(1280, 720, &events).triangleCount();
    events.navigate(0, 1);
    EXPECT_EQ(build(1280, 720, &events).triangleCount(), plain + 8);  // outlined

    // The button is still the selected one when it is switched off, and its outline has to go all
    // the same.
    button.interactable = false;
    EXPECT_EQ(firstColour(build(1280, 720, &events)), image.color * button.disabledColor);
    EXPECT_EQ(build(1280, 720, &events).triangleCount(), plain);  // no longer selectable
}

TEST_F(UiDrawBuilderTest, TextIsDrawnFromTheFontAtlasInItsColour) {
    if (!uitest::font()) GTEST_SKIP() << "no UI font on this machine";
    Text& text = uitest::element(canvas, "Score", {0, 0}, {300, 50}).addComponent<Text>();
    // The space moves the second digit along but needs no quad.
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
    // The slider is centred, so it starts at (1280 - 400) / 2 = 440, and 0.75 of 400 adds 300. The
    // knob is as wide as the slider is high.
    EXPECT_NEAR((knob.minX + knob.maxX) / 2, 440 + 300, 1e-3f);
    EXPECT_NEAR(knob.maxX - knob.minX, 40, 1e-3f);
}

TEST_F(UiDrawBuilderTest, TallSlidersRunUpwardsWithAKnobAsWideAsThem) {
    // No direction is set: being taller than wide is what makes the slider run upwards.
    GameObject& o = uitest::element(canvas, "Height", {0, 0}, {40, 400});
    Slider& slider = o.addComponent<Slider>();
    slider.setValue(0.25f);
    const UiDrawList list = build();
    const Bounds knob = boundsOf(list, list.vertices().size() - 6);
    EXPECT_NEAR(knob.maxX - knob.minX, 40, 1e-3f);
    // The slider starts at (720 - 400) / 2 = 160 from the bottom, and a quarter of 400 adds 100.
    EXPECT_NEAR((knob.minY + knob.maxY) / 2, 160 + 100, 1e-3f);
}

TEST_F(UiDrawBuilderTest, OnScreenSticksWithoutPicturesGetADefaultLook) {
    GameObject& o = uitest::element(canvas, "Stick", {0, 0}, {200, 200});
    OnScreenJoystick& stick = o.addComponent<OnScreenJoystick>();
    world.advanceFrames(1);
    // 100 to the right of the centre is as far as this stick goes, so the knob is drawn right
    // under the pointer.
    stick.press({640 + 100, 360});
    const UiDrawList list = build();
    ASSERT_EQ(list.triangleCount(), 4u);  // ring and knob
    // The ring takes the first six vertices, so what follows is the knob.
    const Bounds knob = boundsOf(list, 6);
    EXPECT_NEAR((knob.minX + knob.maxX) / 2, 640 + 100, 1e-3f);
}

// The halo is the same glyphs, drawn first from the grown field, in the effect colour with
// the text's own alpha; a shadow drops it down and to the right.
TEST_F(UiDrawBuilderTest, OutlinedAndShadowedTextsDrawAHaloUnderTheirLetters) {
    if (!uitest::font()) GTEST_SKIP() << "no UI font on this machine";
    Text& text = uitest::element(canvas, "Timer", {0, 0}, {300, 50}).addComponent<Text>();
    text.text = "01";
    text.color = {1, 1, 1, 0.5f};
    text.effectColor = {0, 0, 0, 0.8f};
    struct Case {
        TextEffect effect;
        float dx, dy;  // sign of the halo's offset from the letters
    };
    // Y grows upwards, so -1 means a shadow below the letters. An outline spreads evenly and keeps
    // the same place.
    for (const Case& c : {Case{TextEffect::Outline, 0, 0}, Case{TextEffect::Shadow, 1, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        text.effect = c.effect;
        const UiDrawList list = build();
        ASSERT_EQ(list.batches().size(), 2u);
        const UiBatch& halo = list.batches()[0];
        const UiBatch& letters = list.batches()[1];
        EXPECT_EQ(halo.texture, UiTexture::FontHalo);
        EXPECT_EQ(letters.texture, UiTexture::Font);
        // The same number of vertices in both batches lets the first of each be compared as the
        // same corner of the same glyph.
        EXPECT_EQ(halo.count, letters.count);
        const UiVertex& h = list.vertices()[halo.first];
        const UiVertex& l = list.vertices()[letters.first];
        // The effect's alpha times the text's: 0.8 * 0.5 = 0.4. A text that fades takes its halo
        // along.
        EXPECT_EQ(h.color, (Color{0, 0, 0, 0.4f}));
        EXPECT_EQ(h.uv, l.uv);
        const Vec2 offset = h.position - l.position;
        // Turns each offset into its sign. Less than half a pixel counts as none, so the test does
        // not depend on the exact distance.
        EXPECT_EQ(offset.x > 0.5f ? 1 : offset.x < -0.5f ? -1 : 0, c.dx);
        EXPECT_EQ(offset.y > 0.5f ? 1 : offset.y < -0.5f ? -1 : 0, c.dy);
    }
    text.effect = TextEffect::None;
    EXPECT_EQ(build().batches().size(), 1u);
}

// Groups multiply down the tree, so a fading pop-up takes its parts with it.
TEST_F(UiDrawBuilderTest, CanvasGroupsFadeEverythingUnderThem) {
    GameObject& popup = uitest::element(canvas, "Popup", {0, 0}, {200, 100});
    popup.addComponent<CanvasGroup>().setAlpha(0.5f);
    popup.addComponent<Image>().color = {1, 0, 0, 0.8f};
    GameObject& inner = uitest::element(popup, "Inner", {0, 0}, {50, 50});
    inner.addComponent<CanvasGroup>().setAlpha(0.5f);
    inner.addComponent<Image>();
    const UiDrawList list = build();
    ASSERT_EQ(list.triangleCount(), 4u);
    // The popup's own 0.8 is halved by its group. The inner image starts at 1 and is halved twice,
    // by its own group and by the one above, giving 0.25.
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.vertices()[6].color.a, 0.25f);
    // At zero the quads are left out altogether, not drawn transparent.
    popup.getComponent<CanvasGroup>()->setAlpha(0);
    EXPECT_EQ(build().triangleCount(), 0u);
}

// A modal dialog lays a veil of its dim colour over the whole screen before its panel.
TEST_F(UiDrawBuilderTest, AModalDialogDimsTheScreenBehindIt) {
    uitest::element(canvas, "Hud", {0, 0}, {100, 100}).addComponent<Image>();
    GameObject& dialog = uitest::element(canvas, "Dialog", {0, 0}, {300, 200});
    dialog.addComponent<Image>().color = {0.1f, 0.1f, 0.2f, 1};
    dialog.addComponent<ModalPanel>().dimColor = {0, 0, 0, 0.6f};
    const UiDrawList list = build(1280, 720);
    ASSERT_EQ(list.triangleCount(), 6u);  // HUD, veil, panel
    // This range takes in the panel too, but that lies well inside the screen, so only the veil
    // can bring the bounds out to the edges.
    const Bounds veil = boundsOf(list, 6);
    EXPECT_EQ(veil.minX, 0);
    EXPECT_EQ(veil.minY, 0);
    EXPECT_EQ(veil.maxX, 1280);
    EXPECT_EQ(veil.maxY, 720);
    // Index 6 is the veil and 12 the panel. This order keeps the dialog bright, while the HUD
    // drawn before the veil is dimmed.
    EXPECT_EQ(list.vertices()[6].color, (Color{0, 0, 0, 0.6f}));
    EXPECT_EQ(list.vertices()[12].color, (Color{0.1f, 0.1f, 0.2f, 1}));
}
