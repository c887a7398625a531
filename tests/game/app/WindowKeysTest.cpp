/*
 * Drives app::pressEscape against small worlds and checks which outcome follows: the pause dialog
 * opens or closes, a back button is clicked, the world is asked to quit, or nothing happens. The
 * first two tests run a started level from the GamePlay fixture; the others build bare worlds with
 * just the canvases and buttons they need. Results are read from the time scale, the quit request
 * and counters raised by click listeners, so no window is involved.
 */
#include "app/WindowKeys.h"

#include <gtest/gtest.h>

#include "game/session/GamePlayFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalPanel.h"

namespace {

using gameplay_test::GamePlay;

TEST(WindowKeys, EscapePausesAndResumesTheLevel) {
    GamePlay g;
    g.start();
    engine::World& w = g.world;
    app::pressEscape(w);
    EXPECT_EQ(w.time().timeScale(), 0.0f);
    ASSERT_TRUE(w.find("PauseDialouge"));
    w.advanceFrames(1);
    app::pressEscape(w);
    EXPECT_EQ(w.time().timeScale(), 1.0f);
    EXPECT_FALSE(w.find("PauseDialouge"));
    EXPECT_FALSE(w.quitRequested());
}

TEST(WindowKeys, EscapeWithTheHudHiddenDoesNothing) {
    GamePlay g;
    g.start();
    engine::World& w = g.world;
    // The pause button still exists but is inactive, and that must count differently from a scene
    // without one: here Escape is swallowed, while in the next test it quits.
    w.find("PauseButton")->setActive(false);
    app::pressEscape(w);
    EXPECT_EQ(w.time().timeScale(), 1.0f);
    EXPECT_FALSE(w.quitRequested());
}

TEST(WindowKeys, EscapeQuitsWhereNoSceneOffersAPause) {
    engine::World w;
    // This button has no ButtonShortcut, so its mere presence must not hold Escape back from
    // quitting.
    w.createObject("Menu").addComponent<engine::Button>();
    app::pressEscape(w);
    EXPECT_TRUE(w.quitRequested());
}

// Escape goes back first: the shown "Back" button on the topmost canvas, then the one under
// it, and only with none shown does it fall through to quitting.
TEST(WindowKeys, EscapePressesTheTopmostShownBackButton) {
    engine::World w;
    int presses[3] = {};
    engine::GameObject* buttons[3] = {};
    // Canvas i sorts at orders[i], so index 2 is topmost. It is hidden before the first press,
    // which leaves button 1 to take it.
    const int orders[3] = {0, 10, 20};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& canvas = w.createObject("Canvas" + std::to_string(i));
        canvas.addComponent<engine::Canvas>().sortingOrder = orders[i];
        engine::GameObject& back = w.createObject("Back" + std::to_string(i));
        back.transform().setParent(&canvas.transform());
        back.addComponent<engine::Button>().onClick.addListener([&presses, i] { ++presses[i]; });
        back.addComponent<engine::ButtonShortcut>().buttonName = "Back";
        buttons[i] = &back;
    }
    buttons[2]->setActive(false);
    w.createObject("Other").addComponent<engine::Button>().onClick.addListener([] { FAIL(); });

    app::pressEscape(w);
    EXPECT_EQ(presses[1], 1);
    // A shown button that is not interactable is passed over just as a hidden one is, so this
    // press reaches button 0 on the lowest canvas.
    buttons[1]->getComponent<engine::Button>()->interactable = false;
    app::pressEscape(w);
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(presses[1], 1);
    EXPECT_FALSE(w.quitRequested());
    buttons[0]->setActive(false);
    app::pressEscape(w);
    EXPECT_EQ(presses[2], 0);
    EXPECT_TRUE(w.quitRequested());
}

// A back button under a shown modal dialog is not the way back from what is on top.
TEST(WindowKeys, EscapeLeavesABackButtonUnderAModalDialogAlone) {
    engine::World w;
    engine::GameObject& menu = w.createObject("Menu");
    menu.addComponent<engine::Canvas>();
    engine::GameObject& back = w.createObject("Back", &menu.transform());
    int presses = 0;
    back.addComponent<engine::Button>().onClick.addListener([&presses] { ++presses; });
    back.addComponent<engine::ButtonShortcut>().buttonName = "Back";
    engine::GameObject& dialogs = w.createObject("Dialogs");
    dialogs.addComponent<engine::Canvas>().sortingOrder = 5;
    w.createObject("Question", &dialogs.transform()).addComponent<engine::ModalPanel>();
    app::pressEscape(w);
    EXPECT_EQ(presses, 0);
}

}  // namespace
