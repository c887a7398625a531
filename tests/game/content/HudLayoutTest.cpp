// The layout of every screen a player meets, laid out headless at 16:9 and 4:3: in the
// level scenes each form in control with the HUD, each dialog open, the end-of-level
// banners; in the menus each panel and question on the way to a level.
// On each, what can be touched and read (controls, texts, pictures) stays on screen, no two
// of them overlap unless one is part of the other (a button's label), and every text fits
// its rectangle at its font size.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/DataTables.h"
#include "content/Scenes.h"
#include "game/forms/DragonFlyController.h"
#include "game/forms/HangarSelector.h"
#include "game/session/GamePlayFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::UiElement;
using gameplay_test::GamePlay;
using gameplay_test::Pref;
using namespace game::keys;

// Loads the font on the first call and keeps the result for the whole run, a failed load included.
// Null means there is no font; each test then skips, since no text could be measured.
const engine::UiFont* font() {
    static std::optional<engine::UiFont> loaded = [] {
        std::string error;
        return engine::UiFont::load(engine::uiFontPath(), &error);
    }();
    return loaded ? &*loaded : nullptr;
}

// Climbs to the root first and adds names on the way back, so a button in a panel reads
// "Canvas/Panel/Button". Failure messages need the whole path because a bare name may occur under
// several parents.
std::string pathOf(const GameObject& o) {
    const engine::Transform* parent = o.transform().parent();
    return (parent ? pathOf(parent->gameObject()) + "/" : std::string()) + o.name();
}

// The walk starts at the parent, so an object does not count as its own ancestor.
bool isAncestor(const GameObject& maybe, const GameObject& of) {
    for (const engine::Transform* t = of.transform().parent(); t; t = t->parent()) {
        if (&t->gameObject() == &maybe) return true;
    }
    return false;
}

// Null for a text that is absent, switched off or empty. An empty label therefore takes no part in
// the overlap check and is not measured either.
const engine::Text* shownText(const GameObject& o) {
    const auto* t = o.getComponent<engine::Text>();
    return t && t->isActiveAndEnabled() && !t->text.empty() ? t : nullptr;
}

// What a player touches or reads: controls, texts and pictures (not the plain panels and
// bars behind them).
bool isContent(const UiElement& e) {
    const GameObject& o = *e.object;
    // A control counts even if nothing is drawn on it, because its rectangle still takes touches.
    if (const auto* c = o.getComponent<engine::UiControl>(); c && c->isActiveAndEnabled()) {
        return true;
    }
    if (shownText(o)) return true;
    // An object may carry several graphics, and one that counts is enough. An enabled but empty
    // Text also gets this far; the cast below keeps it from passing as a drawn widget.
    for (const engine::Graphic* g : o.getComponents<engine::Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const engine::Image*>(g)) {
            // Solid and Panel sprites are backdrops. Were they content, a backdrop lying beside
            // its labels in the tree, and not above them, would be reported as overlapping each of
            // them.
            if (engine::SpriteAtlas::kindFor(image->sprite) != engine::SpriteAtlas::Kind::Solid &&
                engine::SpriteAtlas::kindFor(image->sprite) != engine::SpriteAtlas::Kind::Panel) {
                return true;
            }
        } else if (!dynamic_cast<const engine::Text*>(g) && g->raycastTarget) {
            return true;  // a drawn widget such as the minimap
        }
    }
    return false;
}

// True only if the rectangles cut into each other by more than the slack on both axes. With a
// spanning x 0 to 100, a neighbour starting at 99.6 passes (100.1 < 100 is false), while one
// starting at 99 is an overlap (99.5 < 100).
bool overlaps(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;  // touching edges are fine
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

// The same half unit is allowed past each edge for rounding: on a 1280 wide window a right edge at
// 1280.4 passes and one at 1281 does not.
bool inside(const Rect& r, int w, int h) {
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= w + kSlack &&
           r.y + r.height <= h + kSlack;
}

// Gives position, then size, as in "[10, 20 300x40]".
std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

// Every problem of the screen as laid out on a `w`×`h` window, one per line.
std::string layoutProblems(const engine::World& world, int w, int h) {
    // Works from the tree as it stands and advances no frame, so one screen can be measured at
    // several window sizes in a row.
    const std::vector<UiElement> all = engine::collectUiElements(world, w, h);
    std::vector<UiElement> content;
    // What a shown dialog covers is out of play.
    for (size_t i = engine::firstUncovered(all); i < all.size(); ++i) {
        if (isContent(all[i])) content.push_back(all[i]);
    }
    std::ostringstream out;
    for (size_t i = 0; i < content.size(); ++i) {
        const UiElement& a = content[i];
        if (!inside(a.rect, w, h)) {
            out << pathOf(*a.object) << " leaves the screen: " << describe(a.rect) << "\n";
        }
        // Only a text on the element itself is measured here; a button's label is an element of
        // its own and gets its own turn.
        if (const engine::Text* t = shownText(*a.object); t && font()) {
            // The font size is in the layout's own units and the rectangle in window units. At a
            // scale of 0.5, a size of 40 has to be measured as 20 to be comparable.
            const float size = static_cast<float>(t->fontSize) * a.scale;
            // Measured against the width the text really has, then compared in both directions, so
            // a text may fail by being too wide or too tall.
            const engine::Vec2 need = engine::measureText(*font(), t->text, size, a.rect.width);
            if (need.x > a.rect.width + 0.5f || need.y > a.rect.height + 0.5f) {
                out << pathOf(*a.object) << ": \"" << t->text << "\" needs " << need.x << "x"
                    << need.y << " in " << describe(a.rect) << "\n";
            }
        }
        // Starting after i names each pair once and keeps an element from being compared with
        // itself.
        for (size_t j = i + 1; j < content.size(); ++j) {
            const UiElement& b = content[j];
            // Asked both ways round, so the check does not depend on whether parent or child comes
            // first in the list. Siblings are still compared.
            if (isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object)) continue;
            if (overlaps(a.rect, b.rect)) {
                out << pathOf(*a.object) << " " << describe(a.rect) << " overlaps "
                    << pathOf(*b.object) << " " << describe(b.rect) << "\n";
            }
        }
    }
    return out.str();
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1024, 768}};

// One row of the level table. The preferences are stored before the level starts; setUp then
// brings the running level to the moment to be measured.
struct Screen {
    const char* name;
    std::vector<Pref> prefs;
    std::function<void(GamePlay&)> setUp;
};

// Used by the screens that are not about the objective box. The one frame lets the closing take
// effect before the next step.
void closeObjective(GamePlay& g) {
    g.gm().HideInfoPanel();
    g.world.advanceFrames(1);
}

// Returns a step for the table instead of acting at once. The number is captured by value because
// the step runs long after this call has returned. The number picks the group of forms and
// kVehicleIndex the member: 2 gives the mini dragon by default, the dragon with index 1 and the
// second mini dragon with index 2.
std::function<void(GamePlay&)> switchTo(int number) {
    return [number](GamePlay& g) {
        closeObjective(g);
        g.gm().Transformation(number);
        g.world.advanceSeconds(2);
    };
}

// Reads the target from the loaded level, so it holds for whichever level the preferences chose.
// It advances no time: the caller decides whether to stop at the banner or wait for the dialog.
void reachTarget(GamePlay& g) {
    closeObjective(g);
    const int target = g.gm().levelStats->pointsToWin;
    g.ui().AddToReward(target, true);
}

// The win dialog comes some seconds after the target is reached.
void openWin(GamePlay& g) {
    reachTarget(g);
    g.world.advanceSeconds(8);
}

// Each row runs in a game of its own, so rows may be added or reordered without affecting one
// another.
const Screen kScreens[] = {
    {"robot", {}, closeObjective},
    {"robot at the last level",
     {{kCurrentLevel, 49}},
     [](GamePlay& g) {
         closeObjective(g);
         // Puts a long number into the HUD. No frame follows, so the layout is measured just as
         // this call leaves it.
         g.ui().AddToReward(9999, false);
     }},
    {"objective box", {}, [](GamePlay& g) { g.world.advanceSeconds(6); }},
    {"car", {}, switchTo(0)},
    {"truck", {{kVehicleIndex, 2}}, switchTo(0)},
    {"dragon walking", {{kVehicleIndex, 1}}, switchTo(2)},
    {"dragon flying",
     {{kVehicleIndex, 1}},
     [](GamePlay& g) {
         // Builds the step and runs it on the spot: the dragon has to be the form in control
         // before it can be told to fly.
         switchTo(2)(g);
         g.gm().dragonplayer->getComponent<game::DragonFlyController>()->FlyingDragon();
         g.world.advanceFrames(2);
     }},
    {"mini dragon", {}, switchTo(2)},
    {"second mini dragon", {{kVehicleIndex, 2}}, switchTo(2)},
    {"dino", {}, switchTo(4)},
    {"elephant", {{kVehicleIndex, 1}}, switchTo(4)},
    {"bull", {{kVehicleIndex, 2}}, switchTo(4)},
    {"tank mode", {{kMode, 1}}, [](GamePlay& g) { g.world.advanceSeconds(2); }},
    {"air mode", {{kMode, 2}, {kAir, 1}}, [](GamePlay& g) { g.world.advanceSeconds(2); }},
    {"free mode", {{kMode, 4}}, closeObjective},
    {"reward pop-up",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         g.ui().AddToReward(500, true);
     }},
    // The last kill's pop-up is still fading when the victory banner comes.
    {"victory banner",
     {},
     [](GamePlay& g) {
         reachTarget(g);
         // Long enough for the banner to be up and well short of the win dialog, which hides it.
         g.world.advanceSeconds(1.05f);
     }},
    {"message prompt",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         g.gm().Promptmessage("Watch out: the enemy robots shoot back!");
     }},
    {"time warning",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         // Sets the clock directly instead of playing until it runs low; the two frames let the
         // HUD pick up the new value.
         g.timer().myTime = 9;
         g.world.advanceFrames(2);
     }},
    {"pause",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         g.ui().Pause();
     }},
    {"pause, settings",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         g.ui().Pause();
         GameObject* settings = g.world.find("SettingsButton");
         // Leaves only this lambda, which is enough to keep the null pointer from being used
         // below. The test is marked as failed, yet its loop carries on with the layout check.
         ASSERT_NE(settings, nullptr);
         settings->getComponent<engine::Button>()->press();
         g.world.advanceFrames(2);
     }},
    {"win", {}, openWin},
    // After the third level the rating prompt sits under the win dialog; once rated, the
    // native advert's place does.
    {"win with the rating prompt", {{kCurrentLevel, 2}}, openWin},
    {"win with the advert's place", {{kRateUs, 1}}, openWin},
    {"lose",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         g.ui().LoseDelay();
     }},
    {"time over",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         g.ui().timeover();
     }},
    {"loading",
     {},
     [](GamePlay& g) {
         closeObjective(g);
         // Shows the dialog by hand, so no scene starts loading and the screen stays put while it
         // is measured.
         g.ui().LoadingDialouge->setActive(true);
     }},
};

TEST(HudLayout, EveryScreenOfTheLevelKeepsItsControlsAndTextsApart) {
    if (!font()) GTEST_SKIP() << "no UI font on this machine";
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        GamePlay g;
        // Has to come before start(), as the level takes its mode, vehicle and number from the
        // preferences when it loads.
        for (const Pref& p : screen.prefs) g.world.prefs().setInt(p.key, p.value);
        g.start();
        screen.setUp(g);
        for (const Size& s : kSizes) {
            // Comparing with an empty string makes a failure print the full list of problems, and
            // EXPECT lets the other size and the remaining screens still be checked.
            EXPECT_EQ(layoutProblems(g.world, s.w, s.h), "") << s.w << "x" << s.h;
        }
    }
}

TEST(HudLayout, EveryFormOfTheHangarKeepsItsControlsApart) {
    if (!font()) GTEST_SKIP() << "no UI font on this machine";
    for (const char* form : {"Helicopter", "Jet", "Tank", "Tiger"}) {
        SCOPED_TRACE(form);
        engine::World world;
        // Types and scenes are registered before the load, which needs both to build the scene by
        // name.
        game::registerGameTypes();
        content::registerScenes(world);
        ASSERT_TRUE(world.scenes().loadNow("Hangar"));
        // Gives the scene's objects a first frame before the selector is used.
        world.advanceFrames(1);
        world.find("HangarSelector")->getComponent<game::HangarSelector>()->Pick(form);
        world.advanceFrames(2);
        for (const Size& s : kSizes) {
            EXPECT_EQ(layoutProblems(world, s.w, s.h), "") << s.w << "x" << s.h;
        }
    }
}

// A menu screen: a scene, the preferences it starts from and the buttons pressed to get
// there.
struct MenuScreen {
    const char* name;
    const char* scene;
    std::vector<Pref> prefs;
    // Names of buttons, pressed in this order; each has to exist by the time its turn comes.
    std::vector<const char*> presses;
};

// Each row starts in a new world, so the deeper screens repeat the whole way in, beginning with
// the three presses that clear the daily reward. The two unlocking rows press the same buttons and
// differ only in coins: 6000 leads to the unlock question, none to the refusal.
const MenuScreen kMenuScreens[] = {
    {"consent", content::kConsentScene, {}, {}},
    {"daily reward calendar", "MainMenu", {{kIsFirstTime, 1}}, {}},
    {"claimed reward", "MainMenu", {{kIsFirstTime, 1}}, {"ClaimButton"}},
    {"title",
     "MainMenu",
     {{kIsFirstTime, 1}},
     {"ClaimButton", "CloseRewardButton", "CloseCalendarButton"}},
    {"exit question",
     "MainMenu",
     {{kIsFirstTime, 1}},
     {"ClaimButton", "CloseRewardButton", "CloseCalendarButton", "ExitButton"}},
    {"robots",
     "MainMenu",
     {{kIsFirstTime, 1}},
     {"ClaimButton", "CloseRewardButton", "CloseCalendarButton", "PlayButton"}},
    {"modes",
     "MainMenu",
     {{kIsFirstTime, 1}},
     {"ClaimButton", "CloseRewardButton", "CloseCalendarButton", "PlayButton", "NextButton"}},
    {"air choices",
     "MainMenu",
     {{kIsFirstTime, 1}},
     {"ClaimButton", "CloseRewardButton", "CloseCalendarButton", "PlayButton", "NextButton",
      "ModeCard2", "SelectModeButton"}},
    {"settings",
     "MainMenu",
     {{kIsFirstTime, 1}},
     {"ClaimButton", "CloseRewardButton", "CloseCalendarButton", "SettingsButton"}},
    {"shop", "CarShop", {}, {}},
    {"shop, unlocking", "CarShop", {{kTotalGolds, 6000}}, {"NextRobotButton", "UnlockButton"}},
    {"shop, too few coins", "CarShop", {}, {"NextRobotButton", "UnlockButton"}},
    {"task list", "LevelSelection", {}, {}},
};

TEST(HudLayout, EveryMenuScreenKeepsItsControlsAndTextsApart) {
    if (!font()) GTEST_SKIP() << "no UI font on this machine";
    for (const MenuScreen& screen : kMenuScreens) {
        SCOPED_TRACE(screen.name);
        engine::World world;
        game::registerGameTypes();
        content::registerScenes(world);
        for (const Pref& p : screen.prefs) world.prefs().setInt(p.key, p.value);
        ASSERT_TRUE(world.scenes().loadNow(screen.scene));
        world.advanceFrames(2);
        for (const char* name : screen.presses) {
            GameObject* button = world.find(name);
            ASSERT_NE(button, nullptr) << name;
            // press() must also report success, so a button that is there but cannot be pressed
            // ends the test here, not later on the wrong screen.
            ASSERT_TRUE(button->getComponent<engine::Button>()->press()) << name;
            world.advanceSeconds(1);  // panels slide in
        }
        for (const Size& s : kSizes) {
            EXPECT_EQ(layoutProblems(world, s.w, s.h), "") << s.w << "x" << s.h;
        }
    }
}

// The objective box is typed out to each level's message; every message fits it.
TEST(HudLayout, EveryLevelsObjectiveFitsItsBox) {
    if (!font()) GTEST_SKIP() << "no UI font on this machine";
    const content::DataTables data =
        content::DataTables::load(content::DataTables::defaultDirectory());
    // One game serves all messages, since only the text of the box changes between checks. The
    // objective box is left open on purpose.
    GamePlay g;
    g.start();
    engine::Text& box = *g.gm().Levelinfopaneltext;
    for (const Size& s : kSizes) {
        for (const auto& level : data.levels) {
            for (const std::string& message : {level.message, level.freemode}) {
                // Written straight into the box in full. No frame runs after this, so the typing
                // effect cannot replace it before it is measured.
                box.text = message;
                EXPECT_EQ(layoutProblems(g.world, s.w, s.h), "") << s.w << "x" << s.h;
            }
        }
    }
}

}  // namespace
