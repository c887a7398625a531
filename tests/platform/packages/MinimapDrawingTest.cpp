// The HUD minimap as drawn (markers where their objects stand, turned with the target,
// pinned to the rim beyond its range) and the arrows at the screen's edge towards markers
// the view does not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/packages/EdgePointers.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/MinimapItem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

Vec2 centreOf(const UiDrawList& list, size_t first, size_t count) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (size_t i = first; i < first + count; ++i) {
        const Vec2 p = list.vertices()[i].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

class MinimapDrawingTest : public ::testing::Test {
  protected:
    MinimapDrawingTest() {
        map.range = 50;
        player.transform().setPosition({10, 0, 10});
        map.setTarget(&player);
    }

    GameObject& enemy(const char* name, Vec3 at) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<MinimapItem>();
        return o;
    }

    UiDrawList draw() {
        UiDrawList list;
        buildUiDrawList(world, 1280, 720, {atlas, nullptr, nullptr}, list);
        return list;
    }

    World world;
    SpriteAtlas atlas;
    GameObject& hud = uitest::canvas(world, "hud", 1);
    GameObject& mapObject = uitest::element(hud, "Minimap", {0, 0}, {200, 200});
    MinimapController& map = mapObject.addComponent<MinimapController>();
    GameObject& player = world.createObject("player");
};

}  // namespace

TEST_F(MinimapDrawingTest, MarkersStandWhereTheirObjectsAreSeenFromTheTarget) {
    // The target faces +X (east).
    player.transform().setRotation(Quat::euler(0, 90, 0));
    struct Case {
        Vec3 at;
        bool turns;
        Vec2 expected;
    };
    const Case cases[] = {
        {{40, 0, 10}, true, {0, 0.6f}},     // 30 m ahead: straight up
        {{10, 0, 30}, true, {-0.4f, 0}},    // 20 m north: on its left
        {{10, 5, 30}, false, {0, 0.4f}},    // north-up: north is up, height does not count
        {{-40, 0, 10}, false, {-1.0f, 0}},  // at the rim
    };
    for (const Case& c : cases) {
        map.rotateWithTarget = c.turns;
        const Vec2 p = map.mapPoint(c.at);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.at;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.at;
    }
}

TEST_F(MinimapDrawingTest, MarkersOutOfRangeArePinnedToTheRimAndHiddenOnesLeftOut) {
    map.rotateWithTarget = false;
    enemy("near", {10, 0, 35});  // 25 m north: half way up
    enemy("far", {110, 0, 10});  // 100 m east: on the rim
    enemy("hidden", {10, 0, 20}).setActive(false);
    const UiDrawList list = draw();
    // Disc and rim, a shadow and a marker per shown item, the target's arrow and its edge.
    ASSERT_EQ(list.triangleCount(), 2u * 2 + 2u * 4 + 2);
    const Vec2 centre{640, 360};
    const Vec2 near = centreOf(list, 12 + 6, 6) - centre;
    EXPECT_NEAR(near.x, 0, 1e-3f);
    EXPECT_NEAR(near.y, 0.5f * 100, 1e-3f);
    const Vec2 far = centreOf(list, 12 + 12 + 6, 6) - centre;
    EXPECT_NEAR(far.x, 0.9f * 100, 1e-3f);
    EXPECT_NEAR(far.y, 0, 1e-3f);

    map.setTarget(nullptr);
    EXPECT_EQ(draw().triangleCount(), 4u);  // just the disc
}

// The HUD, and the map with it, is hidden during a form switch; enemies that come then are
// on the map when it shows again.
TEST_F(MinimapDrawingTest, MarkersThatAppearWhileTheMapIsHiddenAreOnItWhenItShows) {
    hud.setActive(false);
    GameObject& newcomer = enemy("newcomer", {0, 0, 40});
    hud.setActive(true);
    EXPECT_EQ(map.items(), std::vector<MinimapItem*>{newcomer.getComponent<MinimapItem>()});
    hud.setActive(false);
    newcomer.setActive(false);
    hud.setActive(true);
    EXPECT_TRUE(map.items().empty());
}

TEST(EdgePointersTest, AnOffscreenPointIsGivenTheWayToIt) {
    World world;
    GameObject& eye = world.createObject("camera");
    Camera& camera = eye.addComponent<Camera>();
    camera.fieldOfView = 60;
    const float aspect = 16.0f / 9.0f;
    struct Case {
        Vec3 at;
        std::optional<Vec2> sign;  // nothing: in view
    };
    const Case cases[] = {
        {{0, 0, 10}, std::nullopt},  {{3, 2, 10}, std::nullopt},  {{30, 0, 10}, Vec2{1, 0}},
        {{0, -30, 10}, Vec2{0, -1}}, {{-5, 0, -10}, Vec2{-1, 0}}, {{0, 0, -10}, Vec2{0, -1}},
    };
    for (const Case& c : cases) {
        const auto d = EdgePointers::offscreenDirection(camera, aspect, c.at);
        ASSERT_EQ(d.has_value(), c.sign.has_value()) << c.at;
        if (!d) continue;
        auto sign = [](float v) { return v > 1e-4f ? 1.0f : v < -1e-4f ? -1.0f : 0.0f; };
        EXPECT_EQ(sign(d->x), c.sign->x) << c.at;
        EXPECT_EQ(sign(d->y), c.sign->y) << c.at;
    }
}

// Arrows for the nearest markers out of view and in range, at the frame's edge; one that
// would cover a button moves in from the edge.
TEST_F(MinimapDrawingTest, EdgePointersShowTheNearestMarkersOutOfViewClearOfTheHud) {
    mapObject.setActive(false);  // only the arrows are drawn
    map.range = 500;
    player.transform().setPosition({0, 0, 0});
    GameObject& eye = world.createObject("camera");
    eye.addComponent<Camera>().fieldOfView = 60;
    GameObject& frame = uitest::element(hud, "EdgePointers", {0, 0}, {1200, 600});
    EdgePointers& pointers = frame.addComponent<EdgePointers>();
    pointers.minimap = &map;
    pointers.range = 100;
    pointers.maxPointers = 2;
    pointers.aimHeight = 0;
    enemy("ahead", {0, 0, 20});
    enemy("right", {60, 0, 10});
    enemy("further right", {80, 0, 10});
    enemy("furthest right", {90, 0, 10});
    enemy("out of range", {-300, 0, 10});
    // Each arrow is its shadow and itself.
    UiDrawList list = draw();
    ASSERT_EQ(list.triangleCount(), 4u);
    const float edge = 640 + 600 - 15;  // the frame's right edge, less half an arrow
    EXPECT_NEAR(centreOf(list, 3, 3).x, edge, 20);

    GameObject& button = uitest::element(hud, "Button", {585, 0}, {30, 600});
    button.addComponent<Image>();
    button.addComponent<Button>();
    list = draw();
    ASSERT_EQ(list.triangleCount(), 4u + 2u);
    EXPECT_LT(centreOf(list, 3, 3).x, 640 + 570 - 14);
}
