#include "app/WindowKeys.h"

#include <gtest/gtest.h>

#include "game/session/GamePlayFixture.h"
#include "platform/ui/Button.h"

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
    w.find("PauseButton")->setActive(false);
    app::pressEscape(w);
    EXPECT_EQ(w.time().timeScale(), 1.0f);
    EXPECT_FALSE(w.quitRequested());
}

TEST(WindowKeys, EscapeQuitsWhereNoSceneOffersAPause) {
    engine::World w;
    w.createObject("Menu").addComponent<engine::Button>();
    app::pressEscape(w);
    EXPECT_TRUE(w.quitRequested());
}

}  // namespace
