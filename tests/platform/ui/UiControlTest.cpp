/*
 * Sends pointer, navigation and submit events to controls and checks which hooks they reach and
 * what is then drawn. UiEventSystem finds the control under a position and calls it, and the
 * triangle count of a freshly built draw list tells what is visible. Pedals and rigs add holds
 * that several pointers, or code, can share. The last test leaves the event system aside and looks
 * at world-space canvases in the 3D draw list, with a new world for each case.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/packages/CarPedal.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A control the UI code has never heard of: flips when clicked or submitted, shows a
// check mark while on, and counts the pointer calls it gets.
class TestToggle : public Selectable {
    MM_COMPONENT(TestToggle, Selectable)

  public:
    bool on = false;
    int downs = 0, drags = 0, ups = 0, cancels = 0;

    void onPointerDown(const UiPointer&) override { ++downs; }
    void onPointerDrag(const UiPointer&) override { ++drags; }
    void onPointerUp(const UiPointer& p) override {
        ++ups;
        // The control gets the up call even when the pointer has left it or it was switched off
        // during the press, so both are checked before flipping.
        if (p.over && isInteractable()) on = !on;
    }
    void onPointerCancel() override { ++cancels; }
    bool navigable() const override { return true; }
    // False tells the caller that the submit had no effect.
    bool onSubmit() override {
        if (!isInteractable()) return false;
        on = !on;
        return true;
    }
    // Draws nothing while off, so the tests can read the state from the triangle count.
    void draw(UiPainter& painter, const UiElement& e, Color tint) const override {
        if (on) painter.quad(e.rect, SpriteAtlas::Kind::Check, tint);
    }
};

// A HUD canvas at the reference size, with a toggle left of the centre and a plain button
// right of it.
class UiControlTest : public ::testing::Test {
  protected:
    UiControlTest() { world.advanceFrames(1); }

    // Offsets count from the middle of the 1280x720 screen: the toggle's centre, at(-200, 0), is
    // (440, 360).
    static Vec2 at(float x, float y) { return {640 + x, 360 + y}; }
    UiDrawList draw() {
        UiDrawList list;
        // No font is passed, as nothing here has text. The event system is, because the outline
        // depends on what it has selected.
        buildUiDrawList(world, 1280, 720, {atlas, nullptr, &events}, list);
        return list;
    }
    size_t triangles() { return draw().triangleCount(); }
    // The two positions are separate so that a test can let go away from where it pressed.
    void click(int pointer, Vec2 down, Vec2 up) {
        events.pointerDown(pointer, down);
        events.pointerUp(pointer, up);
    }

    World world;
    // Built from the world, so it has to be declared after it.
    UiEventSystem events{world};
    SpriteAtlas atlas;
    GameObject& hud = uitest::canvas(world, "hud", 0);
    GameObject& toggleObject = uitest::element(hud, "Toggle", {-200, 0}, {80, 80});
    TestToggle& toggle = toggleObject.addComponent<TestToggle>();
    GameObject& buttonObject = uitest::element(hud, "Ok", {200, 0}, {80, 80});
    Button& button = buttonObject.addComponent<Button>();
};

}  // namespace

TEST_F(UiControlTest, ANewControlTakesPointersNavigationAndDrawingThroughItsHooks) {
    // The toggle is off and the button has no image, so the screen starts empty and later counts
    // belong to what a test turns on.
    EXPECT_EQ(triangles(), 0u);
    events.pointerDown(UiEventSystem::kMouse, at(-200, 0));
    // Ten to the right is still inside the toggle, which reaches 40 from its centre.
    events.pointerMove(UiEventSystem::kMouse, at(-190, 0));
    events.pointerUp(UiEventSystem::kMouse, at(-190, 0));
    EXPECT_EQ(toggle.downs, 1);
    EXPECT_EQ(toggle.drags, 1);
    EXPECT_EQ(toggle.ups, 1);
    EXPECT_TRUE(toggle.on);
    EXPECT_EQ(triangles(), 2u);  // its check mark

    // The release is 200 away from the toggle's centre. It still counts as an up, but not over the
    // control, so the toggle stays on.
    click(UiEventSystem::kMouse, at(-200, 0), at(0, 0));  // let go elsewhere
    EXPECT_TRUE(toggle.on);

    // Nothing is selected yet, so this first move picks the toggle; the same move later goes on to
    // the button at its right.
    EXPECT_TRUE(events.navigate(1, 0));
    EXPECT_EQ(events.selected(), &toggle);
    EXPECT_TRUE(events.submit());
    EXPECT_FALSE(toggle.on);
    EXPECT_EQ(triangles(), 8u);  // no mark; the selection's outline
    EXPECT_TRUE(events.navigate(1, 0));
    EXPECT_EQ(events.selected(), &button);

    // A cancel replaces the up call: ups stays at the two from before, and the toggle does not
    // flip.
    events.pointerDown(2, at(-200, 0));
    events.cancelAll();
    EXPECT_EQ(toggle.cancels, 1);
    EXPECT_EQ(toggle.ups, 2);
}

TEST_F(UiControlTest, ControlsThatCannotBeOperatedGetNoPressOrDragButStillLetGo) {
    events.pointerDown(UiEventSystem::kMouse, at(-200, 0));
    // Switched off in the middle of a press. Drags stop, but the up still arrives, so that a
    // control holding something can let go of it.
    toggle.interactable = false;
    events.pointerMove(UiEventSystem::kMouse, at(-190, 0));
    events.pointerUp(UiEventSystem::kMouse, at(-190, 0));
    EXPECT_EQ(toggle.drags, 0);
    EXPECT_EQ(toggle.ups, 1);

    // Pressed while off: the pointer stops there and reaches nothing.
    EXPECT_TRUE(events.pointerDown(UiEventSystem::kMouse, at(-200, 0)));
    events.pointerUp(UiEventSystem::kMouse, at(-200, 0));
    EXPECT_EQ(toggle.downs, 1);
    EXPECT_EQ(toggle.ups, 1);
    // The toggle is passed over while off, so even a move to the left selects the button, the only
    // one that remains.
    EXPECT_TRUE(events.navigate(-1, 0));
    EXPECT_EQ(events.selected(), &button);
}

// The pedal is held by touch while any pointer holds it, apart from a hold by code.
TEST_F(UiControlTest, APedalIsHeldByPointersAndByCodeSeparately) {
    GameObject& pedalObject = uitest::element(hud, "Gas", {400, -200}, {140, 140});
    pedalObject.addComponent<Image>();
    CarPedal& pedal = pedalObject.addComponent<CarPedal>();
    world.advanceFrames(1);
    const Input& input = world.input();

    // Its plain panel gives way to the pedal's own disc and rim, brighter while held.
    auto discAlpha = [&] {
        const UiDrawList list = draw();
        // Disc and rim make two triangles each. Another count gives -1, which fails both
        // comparisons below instead of reading a wrong vertex.
        return list.triangleCount() == 4 ? list.vertices()[0].color.a : -1.0f;
    };
    const float idle = discAlpha();
    EXPECT_GT(idle, 0.0f);
    EXPECT_TRUE(events.pointerDown(1, at(400, -200)));
    EXPECT_TRUE(input.getButton("Gas"));
    EXPECT_GT(discAlpha(), idle);
    events.pointerDown(2, at(420, -180));
    // The second pointer came down before the first one left, so the pedal stays held.
    events.pointerUp(1, at(400, -200));
    EXPECT_TRUE(input.getButton("Gas"));
    // The hold by code begins before the last pointer lets go. From then on it alone keeps Gas
    // down, until letGo. The pointer's release is off the pedal and still ends its hold.
    pedal.holdDown();
    events.pointerUp(2, at(0, 0));
    EXPECT_TRUE(pedal.heldByCode());
    EXPECT_TRUE(input.getButton("Gas"));
    pedal.letGo();
    EXPECT_FALSE(input.getButton("Gas"));

    // Cancelling has to free the pedal as an up would, or Gas would stay down with no finger on
    // it.
    events.pointerDown(1, at(400, -200));
    events.cancelAll();
    EXPECT_FALSE(pedal.held());
}

TEST_F(UiControlTest, HidingARigCancelsEveryControlUnderIt) {
    GameObject& rig = uitest::element(hud, "Rig", {0, 0}, {1280, 720});
    rig.addComponent<ControlsRig>();
    GameObject& pedalObject = uitest::element(rig, "Gas", {400, -200}, {140, 140});
    CarPedal& pedal = pedalObject.addComponent<CarPedal>();
    // Moved under the rig so that releaseAll reaches it.
    toggleObject.transform().setParent(&rig.transform());
    world.advanceFrames(1);
    // Pressed directly, not through the event system, so releaseAll cannot rely on that to know
    // what is held. The toggle was not pressed at all and is cancelled too, so onPointerCancel
    // must cope with having nothing to undo.
    pedal.pointerDown();
    rig.getComponent<ControlsRig>()->releaseAll();
    EXPECT_FALSE(world.input().getButton("Gas"));
    EXPECT_EQ(toggle.cancels, 1);
}

// A world-space canvas (an enemy's health bar) shows its filled image in the 3D pass.
TEST(WorldSpaceCanvasTest, AddsItsFillAsABarOverItsObject) {
    struct Case {
        const char* what;
        Canvas::RenderMode mode;
        bool canvasOn, imageOn;
        float fill;
        size_t boxes;
    };
    constexpr auto kWorld = Canvas::RenderMode::WorldSpace;
    // Boxes appear when the canvas is in world space, canvas and image are both on, and the fill
    // is above zero. Each later row breaks one of these.
    const Case cases[] = {
        {"half full", kWorld, true, true, 0.5f, 2},
        {"empty", kWorld, true, true, 0.0f, 0},
        {"screen space", Canvas::RenderMode::ScreenSpaceOverlay, true, true, 0.5f, 0},
        {"canvas off", kWorld, false, true, 0.5f, 0},
        {"image off", kWorld, true, false, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        GameObject& o = world.createObject("HealthBar");
        o.transform().setPosition({3, 2, 0});
        auto& canvas = o.addComponent<Canvas>();
        canvas.renderMode = c.mode;
        canvas.setEnabled(c.canvasOn);
        auto& bar = o.addComponent<Image>();
        bar.color = {1, 0, 0, 1};
        bar.setFillAmount(c.fill);
        bar.setEnabled(c.imageOn);
        ModelLibrary models;
        DrawListBuilder builder(models);
        DrawList list;
        world.step();
        builder.build(world, list);
        const auto& boxes = list.of(Primitive::Box);
        ASSERT_EQ(boxes.size(), c.boxes);
        // The cases without boxes end here, as the checks below index two of them.
        if (boxes.empty()) continue;
        // Behind, the full width in a dark frame; in front, the fill from the left end.
        EXPECT_NEAR(boxes[0].model.at(0, 0), 1.48f, 1e-4f);
        EXPECT_NEAR(boxes[0].model.at(0, 3), 3.0f, 1e-4f);
        EXPECT_EQ(boxes[1].color, bar.color);
        // A full bar is 1.4 wide and the frame adds 0.04 on each side, hence 1.48. Half full is
        // 0.7 wide. The left end lies at 3 - 0.7 = 2.3, so the centre of the fill is at 2.3 + 0.35
        // = 2.65.
        EXPECT_NEAR(boxes[1].model.at(0, 0), 0.7f, 1e-4f);
        EXPECT_NEAR(boxes[1].model.at(0, 3), 3.0f - 0.35f, 1e-4f);
        EXPECT_NEAR(boxes[1].model.at(1, 3), 2.0f, 1e-4f);
    }
}
