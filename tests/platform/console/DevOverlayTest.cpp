/*
 * Feeds made-up SDL events to the developer overlay and checks its console, its scene inspector
 * and its frame rate display. What handle returns tells whether the overlay took the event or left
 * it for the game. Nothing is drawn on a screen: build fills a draw list, and the tests look at
 * its triangles and vertices.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/console/DevOverlay.h"
#include "platform/console/Inspector.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRenderer.h"

using namespace engine;

namespace {

// The event is zeroed first, so repeat is 0 and the press counts as a fresh one unless a test
// changes it.
SDL_Event key(SDL_Keycode sym, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds. The rest was zeroed, so even a text cut
    // short stays terminated.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

class DevOverlayTest : public ::testing::Test {
  protected:
    // Enters the text as one event, then presses Return to run it. The console must already be
    // open, or the text is left to the game.
    void type(const char* text) {
        overlay.handle(typed(text));
        overlay.handle(key(SDLK_RETURN));
    }
    bool shows(const std::string& line) const {
        const auto& l = overlay.lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }

    // Baking the font takes a while; one renderer (never drawn with) serves every test.
    static UiRenderer& renderer() {
        static UiRenderer shared;
        return shared;
    }

    World world;
    // Declared after world, which it is built from; members are destroyed in reverse order, so the
    // overlay goes first.
    DevOverlay overlay{world, renderer()};
};

}  // namespace

TEST_F(DevOverlayTest, TheBackQuoteOpensTheConsoleWithoutTypingItself) {
    EXPECT_FALSE(overlay.handle(typed("w")));  // closed: typing is the game's
    EXPECT_TRUE(overlay.handle(key(SDLK_BACKQUOTE)));
    EXPECT_TRUE(overlay.consoleOpen());
    SDL_Event held = key(SDLK_BACKQUOTE);
    held.key.repeat = 1;
    EXPECT_TRUE(overlay.handle(held));
    EXPECT_TRUE(overlay.consoleOpen());  // held down, it does not flicker
    // SDL reports a key press and the text it produces as separate events, so the back quote that
    // opened the console arrives a second time as text and has to be swallowed.
    EXPECT_TRUE(overlay.handle(typed("`")));
    EXPECT_EQ(overlay.inputLine(), "");
    EXPECT_TRUE(overlay.handle(typed("ec")));
    EXPECT_TRUE(overlay.handle(typed("hx")));
    EXPECT_TRUE(overlay.handle(key(SDLK_BACKSPACE)));
    EXPECT_TRUE(overlay.handle(typed("o \xc3\xa9")));
    overlay.handle(key(SDLK_BACKSPACE));  // a two-byte character goes as one
    EXPECT_EQ(overlay.inputLine(), "echo ");
    // Keys are the console's while it is open; releases still reach the game.
    EXPECT_TRUE(overlay.handle(key(SDLK_w)));
    // The game may have seen a key go down before the console opened; without the release it would
    // take the key as still held.
    EXPECT_FALSE(overlay.handle(key(SDLK_w, false)));
    EXPECT_TRUE(overlay.handle(key(SDLK_ESCAPE)));
    EXPECT_FALSE(overlay.consoleOpen());
    EXPECT_FALSE(overlay.handle(key(SDLK_w)));
}

TEST_F(DevOverlayTest, LinesRunThroughTheInterpreterWithHistory) {
    overlay.handle(key(SDLK_BACKQUOTE));
    type("echo hello");
    EXPECT_TRUE(shows("> echo hello"));
    EXPECT_TRUE(shows("hello"));
    type("set Time.timeScale 0");
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    type("nonsense");
    EXPECT_TRUE(std::any_of(overlay.lines().begin(), overlay.lines().end(), [](const auto& l) {
        return l.find("unknown command 'nonsense'") != std::string::npos;
    }));
    EXPECT_TRUE(overlay.consoleOpen());  // a mistake does not end the console

    // The history holds the three lines above, the failed one included. Up gives the newest first,
    // the third press reaches the oldest and the fourth stays there. Down then gives the middle
    // line, the newest and, past that, an empty line.
    overlay.handle(key(SDLK_UP));
    EXPECT_EQ(overlay.inputLine(), "nonsense");
    overlay.handle(key(SDLK_UP));
    overlay.handle(key(SDLK_UP));
    overlay.handle(key(SDLK_UP));  // stops at the oldest
    EXPECT_EQ(overlay.inputLine(), "echo hello");
    overlay.handle(key(SDLK_DOWN));
    EXPECT_EQ(overlay.inputLine(), "set Time.timeScale 0");
    overlay.handle(key(SDLK_DOWN));
    overlay.handle(key(SDLK_DOWN));
    EXPECT_EQ(overlay.inputLine(), "");
}

TEST_F(DevOverlayTest, AWaitingLineFinishesInLaterFrames) {
    // Lines run in order, so the wait also holds back the echo after it.
    overlay.run("wait 0.5");
    overlay.run("echo done");
    EXPECT_FALSE(shows("done"));
    // At 1/60 second a frame, half a second takes about 30 rounds; the limit of 40 leaves a margin
    // and still ends the loop if the line never finishes.
    for (int i = 0; i < 40 && !shows("done"); ++i) {
        world.advanceFrames(1);
        overlay.update(1.0 / 60.0);
    }
    EXPECT_TRUE(shows("done"));
}

TEST_F(DevOverlayTest, OutputKeepsTheNewestLines) {
    for (size_t i = 0; i < DevOverlay::kMaxLines; ++i) overlay.run("echo " + std::to_string(i));
    EXPECT_EQ(overlay.lines().size(), DevOverlay::kMaxLines);
    EXPECT_EQ(overlay.lines().back(), std::to_string(DevOverlay::kMaxLines - 1));
}

TEST_F(DevOverlayTest, TheInspectorWalksTheSceneAndShowsRegisteredFields) {
    GameObject& hud = world.createObject("HUD");
    hud.addComponent<Canvas>().sortingOrder = 7;
    GameObject& child = world.createObject("Hidden", &hud.transform());
    child.setActive(false);

    // A parent comes before its child, whose label is indented by two spaces. Inactive objects get
    // a row too, marked by the active flag.
    const std::vector<InspectorRow> rows = inspectorTree(world);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "  Hidden");
    EXPECT_FALSE(rows[1].active);

    EXPECT_TRUE(overlay.handle(key(SDLK_F1)));
    // With nothing selected yet, Page Down takes the first row. The next two presses would go past
    // the second and last row, so the selection stops there.
    EXPECT_TRUE(overlay.handle(key(SDLK_PAGEDOWN)));
    EXPECT_EQ(overlay.selected(), &hud);
    overlay.handle(key(SDLK_PAGEDOWN));
    overlay.handle(key(SDLK_PAGEDOWN));
    EXPECT_EQ(overlay.selected(), &child);
    overlay.handle(key(SDLK_PAGEUP));
    EXPECT_EQ(overlay.selected(), &hud);

    const std::vector<std::string> details = inspectorDetails(hud);
    EXPECT_NE(std::find(details.begin(), details.end(), "Canvas"), details.end());
    EXPECT_NE(std::find(details.begin(), details.end(), "  sortingOrder = 7"), details.end());
    // This field was not set above, so the row shows the canvas's default.
    EXPECT_NE(std::find(details.begin(), details.end(), "  referenceWidth = 1280"), details.end());

    UiDrawList list;
    overlay.build(1280, 720, list);
    EXPECT_GT(list.triangleCount(), 2u);
    EXPECT_FALSE(overlay.handle(key(SDLK_F1, false)));
}

TEST_F(DevOverlayTest, FrameStatsAverageTheRecentFrames) {
    // Before the first frame there is nothing to average, and the rate is 0.
    EXPECT_EQ(overlay.framesPerSecond(), 0.0);
    EXPECT_TRUE(overlay.handle(key(SDLK_F3)));
    EXPECT_TRUE(overlay.statsShown());
    // Frames of 30 and 10 milliseconds alternate, so the mean is 20 and the rate 1 / 0.020 = 50.
    // Averaging the rates of the single frames would give about 66.7 instead.
    for (int i = 0; i < 200; ++i) overlay.update(i % 2 ? 0.010 : 0.030);
    EXPECT_NEAR(overlay.framesPerSecond(), 50.0, 1e-6);
    UiDrawList list;
    overlay.build(1280, 720, list);
    EXPECT_GT(list.triangleCount(), 2u);
    // Low in the corner, under the HUD's stick: the score and health bars along the top
    // stay readable.
    for (const UiVertex& v : list.vertices()) {
        // Here y grows upwards from the bottom edge, so a small y is low on the screen.
        EXPECT_LT(v.position.y, 40.0f);
        EXPECT_LT(v.position.x, 400.0f);
    }
}
