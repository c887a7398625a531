// Panels that slide in, cards that pulse, buttons that rock and the small show-and-hide
// helpers, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "game/GameTypes.h"
#include "game/menus/BlinkEffect.h"
#include "game/menus/ButtonEffect.h"
#include "game/menus/Change_SpriteImage.h"
#include "game/menus/DisableObject.h"
#include "game/menus/Hide_Minimap_Item.h"
#include "game/menus/OnDisableIcon.h"
#include "game/menus/SpriteChanger.h"
#include "game/menus/UI_SlideIn.h"
#include "game/menus/jellyeffect.h"
#include "game/menus/jellyeffect_mode.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/Tweener.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace kit = content::kit;

// Builds small menu objects in a fresh world for each test, steps the virtual clock frame by frame
// and reads back positions, scales, angles, textures and visibility. Most objects are hidden while
// their components are added and filled in, because showing them is what starts the effect under
// test. Timings rest on 60 frames a second, so 30 frames stand for half a second.
class Motion : public ::testing::Test {
  protected:
    engine::World world;
    // Bound to the scene inside `world`, so `world` has to be declared first: members are built in
    // the order they are written.
    engine::Scene& scene = world.scenes().active();

    // Runs before the body of each test, so the game's types are registered before a component is
    // added.
    void SetUp() override { game::registerGameTypes(); }

    // A hidden panel laid out at (40, 30) on a canvas.
    game::UI_SlideIn& slidingPanel(game::SlideType from, float delay) {
        // The panel gets a canvas of its own, so a test that wants to be rid of the panel destroys
        // its parent and takes both away.
        GameObject& canvas = kit::canvas(scene, "Canvas", 0, true);
        GameObject& panel = kit::panel(canvas, "Panel", {40, 30}, {400, 300}, false);
        auto& slide = panel.addComponent<game::UI_SlideIn>();
        // The fields are filled in while the panel is still hidden. The slide reads its side and
        // delay once the test shows the panel, so setting them after that would come too late.
        slide.slideType = from;
        slide.startDelay = delay;
        slide.transitionSpeed = 10;
        return slide;
    }
    Vec2 at(const game::UI_SlideIn& slide) {
        return slide.gameObject().getComponent<engine::RectTransform>()->anchoredPosition;
    }
};

// The same delay and easing are expected at time scale 1 and at 0, which proves that the slide
// runs on unscaled time. A pause menu can then slide in while the game stands still.
TEST_F(Motion, APanelWaitsItsDelayInRealTimeThenEasesIntoPlaceEvenWhilePaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        world.time().setTimeScale(timeScale);
        auto& slide = slidingPanel(game::SlideType::FromLeft, 0.5f);
        slide.gameObject().setActive(true);
        EXPECT_EQ(at(slide), (Vec2{40 - 1280, 30}));  // one screen width to the left
        // 29 frames are 0.483 s, just short of the 0.5 s delay. The two frames below bring it to
        // 0.517 s, so the check doesn't depend on which side of frame 30 the start falls.
        world.advanceFrames(29);
        EXPECT_FALSE(slide.startAnimate);
        EXPECT_EQ(at(slide).x, 40 - 1280);
        world.advanceFrames(2);
        EXPECT_TRUE(slide.startAnimate);
        // Every frame closes a share of what is left: fast at first, slower near the end.
        float previous = at(slide).x;
        // Larger than any possible step, so the first comparison in the loop passes and each later
        // one has a real predecessor.
        float previousStep = 1e9f;
        for (int frame = 0; frame < 60; ++frame) {
            world.advanceFrames(1);
            const float step = at(slide).x - previous;
            // A step of zero or less would mean a stall or an overshoot, and a step as large as
            // the last one would mean constant speed. Both are ruled out for a full second.
            EXPECT_GT(step, 0);
            EXPECT_LT(step, previousStep);
            previous = at(slide).x;
            previousStep = step;
        }
        world.advanceSeconds(4);
        // Closing a share of the remaining distance brings the panel ever nearer without a clear
        // last step, hence the tolerance of half a unit. The y coordinate takes no part in the
        // slide and must match exactly.
        EXPECT_NEAR(at(slide).x, 40, 0.5f);
        EXPECT_EQ(at(slide).y, 30);
        // Destroys the canvas with its panel and lets one frame pass, so the next time scale
        // starts with a new panel.
        world.destroy(slide.gameObject().transform().parent()->gameObject());
        world.advanceFrames(1);
    }
}

TEST_F(Motion, HidingMidSlideStopsItAndShowingAgainOffsetsFromWhereItStopped) {
    auto& slide = slidingPanel(game::SlideType::FromBottom, 0);
    slide.gameObject().setActive(true);
    world.advanceFrames(5);
    const Vec2 stopped = at(slide);
    // The start is at 30 - 720 = -690 and the goal at 30. The hide has to fall strictly between
    // them, or the last check couldn't tell the stopping point from either end.
    ASSERT_GT(stopped.y, 30 - 720);
    ASSERT_LT(stopped.y, 30);
    slide.gameObject().setActive(false);
    EXPECT_FALSE(slide.startAnimate);
    slide.gameObject().setActive(true);
    // The offset is taken from the current position and not from the layout. A panel stopped at y
    // = -200 would start again at -920, while x stays at 40.
    EXPECT_EQ(at(slide), (Vec2{40, stopped.y - 720}));
}

// The start offsets are in canvas units, not pixels: on a screen of twice the size they are still
// 1280 and 720.
TEST_F(Motion, EachSideStartsOneScreenAwayAndCloseWindowSendsOnlyVerticalPanelsUp) {
    engine::Screen::of(world).setSize(2560, 1440);  // twice the reference: the same distances
    struct Case {
        game::SlideType from;
        Vec2 start;
        bool leavesOnClose;
    };
    // The offset goes on one axis and leaves the other alone: y starts at -690 or 750, x at -1240
    // or 1320.
    for (const Case& c : {Case{game::SlideType::FromBottom, {40, 30 - 720}, true},
                          Case{game::SlideType::FromTop, {40, 30 + 720}, true},
                          Case{game::SlideType::FromLeft, {40 - 1280, 30}, false},
                          Case{game::SlideType::FromRight, {40 + 1280, 30}, false}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        auto& slide = slidingPanel(c.from, 0);
        slide.gameObject().setActive(true);
        EXPECT_EQ(at(slide), c.start);
        // Five seconds let the slide settle before the close and again after it, so the checks
        // below see resting positions.
        world.advanceSeconds(5);
        slide.CloseWindow();
        world.advanceSeconds(5);
        // A settled panel rests at y = 30, so passing 700 means that it left through the top. The
        // panel that came from the bottom leaves that way too: closing is not the entrance played
        // backwards.
        EXPECT_EQ(at(slide).y > 700, c.leavesOnClose) << at(slide).y;
        if (!c.leavesOnClose) {
            EXPECT_NEAR(at(slide).x, 40, 0.5f);
        }
    }
}

// A pass ends exactly on its target. The elastic ease crosses its target on the way too, so
// the last frame on target before a pass is due says when that pass ended.
TEST_F(Motion, JellyPulsesSquashAtOnceAndStretchAfterTheirDelay) {
    struct Case {
        bool mode;
        Vec2 squash, stretch;
        float stretchSeconds;
    };
    // The first pair is the squash, due 0.3 s after the start, and the second is the stretch. Its
    // duration counts from the end of the one-second delay, so the two kinds of card finish it at
    // 1.8 s and 1.6 s.
    for (const Case& c : {Case{false, {0.9f, 1.0f}, {1.0f, 0.9f}, 0.8f},
                          Case{true, {0.7f, 0.8f}, {0.8f, 0.7f}, 0.6f}}) {
        SCOPED_TRACE(c.mode);
        GameObject& card = world.createObject(c.mode ? "ModeCard" : "Card");
        // A z of 2 differs from the other axes, so a tween that wrote z as well would be noticed.
        card.transform().setLocalScale({1, 1, 2});
        // Both kinds are driven through a jellyeffect reference, which works because
        // jellyeffect_mode derives from it.
        game::jellyeffect& jelly = c.mode ? card.addComponent<game::jellyeffect_mode>()
                                          : card.addComponent<game::jellyeffect>();
        jelly.delayTime = 1;
        const double started = world.time().timePrecise();
        // -1 stands for not seen yet and lies far outside both tolerances, so a target that is
        // never reached fails the test.
        double squashed = -1, stretched = -1;
        size_t tweensBeforeDelay = 0;
        // Runs 0.1 s past the end of the stretch, so the frame on which it lands is surely inside
        // the loop.
        while (world.time().timePrecise() - started < 1 + c.stretchSeconds + 0.1) {
            world.advanceFrames(1);
            const engine::Vec3 s = card.transform().localScale();
            EXPECT_EQ(s.z, 2);  // no z target
            const double t = world.time().timePrecise() - started;
            // Keeps the last count taken before the delay is over. Stopping at 0.9 s stays clear
            // of the frame on which the second tween appears.
            if (t < 0.9) tweensBeforeDelay = engine::Tweener::of(world).count();
            auto is = [&](Vec2 xy) {
                return std::abs(s.x - xy.x) < 1e-5f && std::abs(s.y - xy.y) < 1e-5f;
            };
            // A later hit overwrites an earlier one, so crossings on the way are forgotten. The
            // upper bound keeps out crossings from the time after the pass.
            if (t < 0.33 && is(c.squash)) squashed = t;
            if (t > 1 && t < 1 + c.stretchSeconds + 0.03 && is(c.stretch)) stretched = t;
        }
        // One tween before the delay and two at the end: the stretch joins the squash instead of
        // replacing it. The count covers the whole world, so the first card has to be gone before
        // the second is measured.
        EXPECT_EQ(tweensBeforeDelay, 1u);
        EXPECT_NEAR(squashed, 0.3, 0.02);
        EXPECT_NEAR(stretched, 1 + c.stretchSeconds, 0.04);
        EXPECT_EQ(engine::Tweener::of(world).count(), 2u);
        world.destroy(card);
        world.advanceFrames(1);
    }
}

TEST_F(Motion, AButtonRocksBetweenFiveAndMinusFiveDegrees) {
    GameObject& button = world.createObject("Play");
    button.addComponent<game::ButtonEffect>();
    float low = 0, high = 0;
    int turns = 0;
    float previous = 0, direction = 0;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: six and a half legs of 10 degrees
        world.advanceFrames(1);
        float z = button.transform().localEulerAngles().z;
        // Angles are reported from 0 to 360, so -5 degrees arrives as 355. Folding the upper half
        // down gives 355 - 360 = -5 and keeps the steps around zero small.
        if (z > 180) z -= 360;
        low = std::min(low, z);
        high = std::max(high, z);
        const float d = z - previous;
        // A negative product means that this step runs against the last one. The first frame has
        // no measured predecessor and is left out.
        if (frame > 0 && d * direction < 0) ++turns;
        // A frame without movement keeps the old direction, so a short rest at the end of a leg
        // can't hide the turn.
        if (d != 0) direction = d;
        previous = z;
    }
    EXPECT_NEAR(low, -5, 1e-3f);
    EXPECT_NEAR(high, 5, 1e-3f);
    // Six and a half legs hold six turns, and one is left as slack for where the frames fall.
    EXPECT_GE(turns, 5);
}

TEST_F(Motion, TexturesAreDealtWithoutRepeatsAndNeverTheFirstOneFirst) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Each seed gets its own world, so twenty different orders are tried and a failure can be
        // repeated from the seed it prints.
        engine::World w(engine::WorldOptions{nullptr, nullptr, seed, {}});
        GameObject& o = w.createObject("Backdrop");
        // Hidden first, so that the textures and the renderer are in place before the first
        // showing picks one.
        o.setActive(false);
        auto& look = o.addComponent<engine::MeshRenderer>();
        auto& changer = o.addComponent<game::SpriteChanger>();
        changer.sprites = {"sky0", "sky1", "sky2"};
        changer.mat = &look;
        std::vector<std::string> shown;
        // Each showing deals one texture, so nine showings make three full rounds of three.
        for (int i = 0; i < 9; ++i) {
            o.setActive(true);
            shown.push_back(look.texture);
            o.setActive(false);
        }
        EXPECT_NE(shown[0], "sky0") << seed;
        for (size_t round = 0; round < 9; round += 3) {
            // Three different names in a block of three mean that each texture came up exactly
            // once in that round.
            EXPECT_EQ(
                std::set<std::string>(shown.begin() + round, shown.begin() + round + 3).size(), 3u)
                << seed;
        }
        // This also covers the seam between rounds: the last texture of one round must not open
        // the next, for example at positions 2 and 3.
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << seed;
    }
}

TEST_F(Motion, TooFewTexturesOrAnEditedHistoryChangeNothingOrStillPick) {
    GameObject& o = world.createObject("Backdrop");
    o.setActive(false);
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.texture = "plain";
    auto& changer = o.addComponent<game::SpriteChanger>();
    changer.mat = &look;
    changer.sprites = {"only"};
    // Has to exist before the object is shown, because the message is logged at that moment.
    engine::LogCapture log;
    o.setActive(true);
    EXPECT_EQ(look.texture, "plain");
    EXPECT_TRUE(log.contains("needs at least two textures"));

    changer.sprites = {"a", "b"};
    // Texture 0 is used up and texture 1 was shown last, so neither may follow. The new round
    // still avoids the last one, which leaves "a" as the sole answer.
    changer.last = 1;
    changer.previous = {0};  // nothing fits this history: a new round starts
    changer.SelectRandomEffect();
    EXPECT_EQ(look.texture, "a");
}

TEST_F(Motion, ShowAndHideHelpers) {
    // DisableObject hides its object after its time.
    GameObject& hint = world.createObject("Hint");
    hint.setActive(false);
    hint.addComponent<game::DisableObject>().time = 1.5f;
    hint.setActive(true);
    // Checks at 1.4 s and 1.6 s, on either side of the 1.5 s limit, so the exact frame of the hide
    // doesn't matter.
    world.advanceSeconds(1.4);
    EXPECT_TRUE(hint.activeSelf());
    world.advanceSeconds(0.2);
    EXPECT_FALSE(hint.activeSelf());

    // OnDisableIcon's icons follow its object.
    GameObject& offer = world.createObject("Offer");
    offer.setActive(false);
    GameObject& icon = world.createObject("AdIcon");
    icon.setActive(false);
    // The empty entry shows that a gap in the icon list is skipped both when showing and when
    // hiding.
    offer.addComponent<game::OnDisableIcon>().iconAds = {&icon, nullptr};
    offer.setActive(true);
    EXPECT_TRUE(icon.activeSelf());
    offer.setActive(false);
    EXPECT_FALSE(icon.activeSelf());

    // Hide_Minimap_Item keeps the marker only while its object is shown.
    world.createObject("Minimap").addComponent<engine::MinimapController>();
    GameObject& pickup = world.createObject("Pickup");
    auto& marker = pickup.addComponent<engine::MinimapItem>();
    pickup.addComponent<game::Hide_Minimap_Item>();
    // The marker is already shown before the first toggle, so the helper must not hide it on
    // creation.
    EXPECT_TRUE(marker.shown());
    pickup.setActive(false);
    EXPECT_FALSE(marker.shown());
    pickup.setActive(true);
    EXPECT_TRUE(marker.shown());

    // Change_SpriteImage only holds its parts; the first one is the instance.
    auto& first = world.createObject("Arrows").addComponent<game::Change_SpriteImage>();
    world.createObject("More").addComponent<game::Change_SpriteImage>();
    EXPECT_EQ(game::Change_SpriteImage::instance.get(), &first);
}

TEST_F(Motion, BlinkWaitsRandomTimesUnderASecondForEver) {
    GameObject& o = world.createObject("Blink");
    auto& blink = o.addComponent<game::BlinkEffect>();
    // A set, so a value that stays the same over several frames counts once.
    std::set<float> waits;
    for (int frame = 0; frame < 600; ++frame) {
        world.advanceFrames(1);
        EXPECT_GE(blink.time, 0);
        EXPECT_LE(blink.time, 1);
        waits.insert(blink.time);
    }
    EXPECT_GT(waits.size(), 8u);  // ten seconds hold at least ten waits of under a second
}

}  // namespace
