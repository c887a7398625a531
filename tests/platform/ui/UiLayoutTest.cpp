/*
 * Checks how canvases and anchored elements turn into pixel rectangles, and in which order they
 * are painted. Some tests call the scale and rectangle functions directly; the others build an
 * object tree in a World and read the flat list that collectUiElements returns. In that list a
 * parent precedes its children, and each child's rectangle is worked out from its parent's. The
 * last test compares this layout with the one that on-screen sticks compute for themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST(UiLayoutTest, CanvasScaleKeepsTheReferenceProportions) {
    World world;
    Canvas& c = uitest::canvas(world, "c", 0).getComponent<Canvas>()[0];
    struct Case {
        int w, h;
        float scale;
    };
    // The scale is the square root of the product of both ratios to 1280 by 720, so 2560 by 720
    // gives sqrt(2 * 1). A window with no width gives 1 and not 0.
    const Case cases[] = {{1280, 720, 1.0f},     {1920, 1080, 1.5f},     {640, 360, 0.5f},
                          {2560, 720, 1.41421f}, {1280, 1440, 1.41421f}, {0, 720, 1.0f}};
    for (const Case& k : cases) {
        EXPECT_NEAR(canvasScale(c, k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h;
    }
}

TEST(UiLayoutTest, RectsFollowAnchorsPivotsAndScale) {
    RectTransform r;
    const Rect parent{100, 50, 400, 200};
    r.anchoredPosition = {10, -20};
    r.sizeDelta = {60, 40};
    // In x, the parent starts at 100, its middle is 200 further, the offset adds 10 and half the
    // own width takes off 30, giving 280.
    expectRect(layoutRect(parent, r, 1.0f), {100 + 200 + 10 - 30, 50 + 100 - 20 - 20, 60, 40});
    // The scale doubles the offset and the size but not the parent's rectangle, which is already
    // in pixels.
    expectRect(layoutRect(parent, r, 2.0f), {100 + 200 + 20 - 60, 50 + 100 - 40 - 40, 120, 80});
    // Stretched, smaller than the parent: the pivot (top right) stays at the parent's corner.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.anchoredPosition = {0, 0};
    // With anchors at opposite corners sizeDelta is added to the parent's size: 400 - 20 = 380 and
    // 200 - 10 = 190. Measured back from the corner at (500, 250), that puts the origin at (120,
    // 60).
    r.sizeDelta = {-20, -10};
    expectRect(layoutRect(parent, r, 1.0f), {120, 60, 380, 190});
}

// A pulse or a small cell scales an element about its pivot, and what is inside with it.
TEST(UiLayoutTest, AnElementsLocalScaleShrinksItAboutItsPivot) {
    World world;
    GameObject& c = uitest::canvas(world, "c", 0);
    GameObject& card = uitest::element(c, "card", {100, 0}, {200, 100});
    uitest::element(card, "label", {40, 0}, {100, 20});
    // Moving the pivot to the left edge puts that edge, not the card's centre, at 640 + 100 = 740.
    card.getComponent<RectTransform>()->pivot = {0, 0.5f};
    card.transform().setLocalScale({0.5f, 0.8f, 0});  // z plays no part
    std::vector<UiElement> all = collectUiElements(world, 1280, 720);
    ASSERT_EQ(all.size(), 3u);
    // The pivot, the left edge at x = 740, stays put.
    expectRect(all[1].rect, {740, 360 - 40, 100, 80});
    // The card itself shrinks separately in each axis, but its children inherit one uniform scale,
    // the square root of 0.5 * 0.8, about 0.632. The label therefore keeps its proportions, and
    // its offset from the card's centre at x = 790 shrinks by the same factor.
    EXPECT_NEAR(all[2].scale, std::sqrt(0.4f), 1e-5f);
    const float s = std::sqrt(0.4f);
    expectRect(all[2].rect, {790 + 40 * s - 50 * s, 360 - 10 * s, 100 * s, 20 * s});
}

TEST(UiLayoutTest, ElementsComeInPaintingOrder) {
    World world;
    // Created before hud but with a higher sorting order, so it must come later in the list;
    // creation order does not decide between canvases.
    GameObject& top = uitest::canvas(world, "top", 5);
    GameObject& hud = uitest::canvas(world, "hud", 1);
    GameObject& hidden = uitest::canvas(world, "hidden", 9);
    hidden.setActive(false);
    GameObject& a = uitest::element(hud, "a", {0, 0}, {100, 100});
    world.createObject("plain", &a.transform());  // no RectTransform
    GameObject& b = uitest::element(hud, "b", {0, 0}, {10, 10});
    uitest::element(b, "off", {0, 0}, {10, 10}).setActive(false);
    GameObject& t = uitest::element(top, "t", {0, 0}, {10, 10});
    // Once parented under t this canvas is no longer a root. Its order of 99 then has no effect:
    // it is listed at its place in the tree, and its element belongs to the top canvas.
    GameObject& nested = uitest::canvas(world, "nested", 99);
    nested.transform().setParent(&t.transform());

    const std::vector<UiElement> elements = collectUiElements(world, 1280, 720);
    std::vector<std::string> names;
    for (const UiElement& e : elements) names.push_back(e.object->name());
    // Depth first, with siblings in creation order. The inactive canvas and the inactive child are
    // left out altogether.
    EXPECT_EQ(names, (std::vector<std::string>{"hud", "a", "plain", "b", "top", "t", "nested"}));
    // An object without a RectTransform takes over its parent's rectangle, so elements beneath it
    // would still have something to anchor to.
    expectRect(elements[2].rect, elements[1].rect);
    expectRect(elements[0].rect, {0, 0, 1280, 720});
    EXPECT_EQ(elements[6].canvas, top.getComponent<Canvas>());
}

// On-screen sticks measure the pointer in reference pixels from their own centre; at the
// reference resolution the drawn layout and theirs must agree exactly.
TEST(UiLayoutTest, MatchesTheSticksOwnLayoutAtTheReferenceSize) {
    World world;
    GameObject& c = uitest::canvas(world, "c", 0);
    GameObject& panel = uitest::element(c, "panel", {-300, -100}, {500, 300});
    auto& pr = *panel.getComponent<RectTransform>();
    // An anchor away from the middle makes the test meaningful: the panel's centre becomes (1280 -
    // 300, -100) and the stick's (1020, -70). Ignoring anchors or the parent in either layout
    // would show as a difference.
    pr.anchorMin = pr.anchorMax = {1, 0};
    GameObject& stick = uitest::element(panel, "stick", {40, 30}, {120, 120});
    for (const UiElement& e : collectUiElements(world, 1280, 720)) {
        if (e.object != &stick) continue;
        const Vec2 centre = canvasCentreOf(stick);
        EXPECT_NEAR(e.rect.x + e.rect.width / 2, centre.x, 1e-3f);
        EXPECT_NEAR(e.rect.y + e.rect.height / 2, centre.y, 1e-3f);
    }
}
