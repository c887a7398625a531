/*
 * Feeds hand-made SDL events to a router and reads the result from the world's Input, with no
 * window or device involved. An event may be taken by a waiting key binding or by the UI, and
 * otherwise reaches keys, virtual buttons and axes through the key map. Presses and releases are
 * tracked across events, so the order of handle calls matters in each test. Mouse motion is the
 * exception to immediate delivery: it is gathered and shows up only after beginFrame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/World.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlInputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTestSupport.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The event starts zeroed, so fields not set here, such as the scancode and modifiers, are 0. A
// held key is sent by SDL as further down events with repeat set.
SDL_Event keyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    return e;
}

// The pad number is the joystick instance id, which lets a test tell one pad's held buttons from
// another's.
SDL_Event padButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// SDL reports sticks from -32768 to 32767 with up and left negative, and triggers from 0 to 32767.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event mouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are the pointer's position, dx and dy the movement since the last event; the per-frame
// mouse axes are checked against the movement.
SDL_Event mouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// The tests lean on details of this map: FireMachineGuns shares a key, a mouse button and a
// trigger, Pause has two keys and a pad button, and Up/Down has no keys at all. Vertical and
// Up/Down have dead zones of 0.2 and 0.5, from which the expected stick values are worked out.
constexpr const char* kTestMap = R"({
        "buttons": {
            "FireMachineGuns": {"keys": ["LeftControl", "Mouse0"], "gamepad": ["righttrigger"]},
            "Jump": {"keys": ["Space"], "gamepad": ["a"]},
            "Pause": {"keys": ["Escape", "P"], "gamepad": ["start"]}},
        "axes": {
            "Horizontal": {"positive": ["D", "RightArrow"], "negative": ["A", "LeftArrow"],
                           "gamepad": "leftx"},
            "Vertical": {"positive": ["W"], "negative": ["S"], "gamepad": "lefty",
                         "invert": true, "deadZone": 0.2},
            "Up/Down": {"gamepad": "righty", "invert": true, "digital": true, "deadZone": 0.5}},
        "mouse": {"sensitivity": 0.5}})";

KeyMap testMap() {
    std::vector<std::string> problems;
    KeyMap map = KeyMap::parse(kTestMap, "test", &problems);
    EXPECT_TRUE(problems.empty());
    return map;
}

// GoogleTest builds a new fixture for each test, so no held key or binding carries over. The
// members must stay in this order: the UI and the router are constructed from the world, and the
// router also takes the UI's address. Destruction runs in reverse, so the world goes last.
class SdlInputRouterTest : public ::testing::Test {
  protected:
    Input& input() { return world.input(); }
    void endFrame() { input().endFrame(); }

    World world;
    UiEventSystem ui{world};
    SdlInputRouter router{world, testMap(), &ui};
};

}  // namespace

TEST(SdlKeyTest, SdlKeysMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // The rows take the ends of the letter, digit, keypad and function key ranges, where an offset
    // error would show. Keypad Enter shares KeyCode::Return with the main key.
    const Case cases[] = {{SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_9, KeyCode::Alpha9},
                          {SDLK_KP_0, KeyCode::Keypad0},
                          {SDLK_KP_4, KeyCode::Keypad4},
                          {SDLK_KP_9, KeyCode::Keypad9},
                          {SDLK_F1, KeyCode::F1},
                          {SDLK_F12, KeyCode::F12},
                          {SDLK_SPACE, KeyCode::Space},
                          {SDLK_KP_ENTER, KeyCode::Return},
                          {SDLK_LCTRL, KeyCode::LeftControl},
                          {SDLK_UP, KeyCode::UpArrow},
                          {SDLK_BACKQUOTE, KeyCode::BackQuote}};
    for (const Case& c : cases) EXPECT_EQ(keyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
    // A key without a counterpart gives nullopt, and the router then answers false for it, as the
    // next test shows.
    EXPECT_EQ(keyFromSdl(SDLK_PRINTSCREEN), std::nullopt);
}

TEST_F(SdlInputRouterTest, KeysReachKeysAndVirtualButtons) {
    EXPECT_TRUE(router.handle(keyEvent(SDLK_LCTRL, true)));
    EXPECT_TRUE(input().getKey(KeyCode::LeftControl));
    EXPECT_TRUE(input().getButton("FireMachineGuns"));
    EXPECT_TRUE(input().getButtonDown("FireMachineGuns"));
    // Without this the down edge of the first press would still be set, and the repeat check below
    // could not tell an old press from a new one.
    endFrame();
    // Key repeat is not a new press.
    router.handle(keyEvent(SDLK_LCTRL, true, true));
    EXPECT_FALSE(input().getButtonDown("FireMachineGuns"));
    router.handle(keyEvent(SDLK_LCTRL, false));
    EXPECT_FALSE(input().getButton("FireMachineGuns"));
    EXPECT_TRUE(input().getButtonUp("FireMachineGuns"));
    EXPECT_FALSE(router.handle(keyEvent(SDLK_PRINTSCREEN, true)));
}

// Escape, P and Start all feed Pause. Letting go of Escape leaves P, and letting go of P leaves
// Start, so the button is released only with the last of the three.
TEST_F(SdlInputRouterTest, AButtonStaysHeldWhileAnyOfItsKeysIs) {
    router.handle(keyEvent(SDLK_ESCAPE, true));
    router.handle(keyEvent(SDLK_p, true));
    router.handle(keyEvent(SDLK_ESCAPE, false));
    EXPECT_TRUE(input().getButton("Pause"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_START, true));
    router.handle(keyEvent(SDLK_p, false));
    EXPECT_TRUE(input().getButton("Pause"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_START, false));
    EXPECT_FALSE(input().getButton("Pause"));
}

// D gives 1, and Left added to it gives 0 although the two keys come from different pairs.
// Releasing D leaves Left alone at -1, so the axis is worked out from what is still held, not from
// the last press.
TEST_F(SdlInputRouterTest, KeysMakeAxesAndOppositeKeysCancel) {
    router.handle(keyEvent(SDLK_d, true));
    EXPECT_EQ(input().getAxis("Horizontal"), 1.0f);
    router.handle(keyEvent(SDLK_LEFT, true));
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
    router.handle(keyEvent(SDLK_d, false));
    EXPECT_EQ(input().getAxis("Horizontal"), -1.0f);
    router.handle(keyEvent(SDLK_LEFT, false));
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputRouterTest, GamepadSticksTriggersAndButtons) {
    struct Case {
        Sint16 raw;
        float vertical;  // lefty is inverted: pushing up (negative) reads positive
    };
    // What lies beyond the dead zone is stretched back to the full range. For -19660 the stick is
    // at 0.6 of its travel, and (0.6 - 0.2) / (1 - 0.2) gives 0.5, with the sign turned by invert.
    // At -3000 it is at about 0.09, inside the dead zone of 0.2, and reads 0.
    for (const Case c : {Case{0, 0.0f}, Case{-3000, 0.0f}, Case{-32767, 1.0f}, Case{32767, -1.0f},
                         Case{-19660, 0.5f}}) {
        router.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, c.raw));
        EXPECT_NEAR(input().getAxis("Vertical"), c.vertical, 1e-3f) << c.raw;
    }
    // A digital axis reads exactly 1 or -1 once past its dead zone.
    for (const Case c : {Case{-16000, 0.0f}, Case{-20000, 1.0f}, Case{25000, -1.0f}}) {
        router.handle(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, c.raw));
        EXPECT_EQ(input().getAxis("Up/Down"), c.vertical) << c.raw;
    }
    // A trigger is an axis that drives a button: about 0.92 of its travel presses it and about
    // 0.03 lets it go.
    router.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    EXPECT_TRUE(input().getButton("FireMachineGuns"));
    router.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000));
    EXPECT_FALSE(input().getButton("FireMachineGuns"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(input().getButton("Jump"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(input().getButton("Jump"));
}

// Keys win over the stick, and a stick at rest does not undo an on-screen stick.
TEST_F(SdlInputRouterTest, AxesAreOnlyWrittenWhenTheyChange) {
    input().setAxis("Horizontal", 0.7f);  // an on-screen stick
    // This event is for the other axis of the stick and lies inside its dead zone. Rewriting every
    // axis on each event would wipe the 0.7 here.
    router.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 100));
    EXPECT_EQ(input().getAxis("Horizontal"), 0.7f);
    router.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // The stick is held fully right at this moment. The key does not add to it, which would give
    // 0, but replaces it with -1.
    router.handle(keyEvent(SDLK_a, true));
    EXPECT_EQ(input().getAxis("Horizontal"), -1.0f);
}

// Motion adds up over the events of a frame: 4 + 2 pixels across, and -2 - 2 down the screen,
// which turns into +2 after the sign change and the sensitivity of 0.5. The second beginFrame has
// no new motion to report, so the axis must fall back to 0 and not keep its last value.
TEST_F(SdlInputRouterTest, MouseMotionBecomesPerFrameAxes) {
    router.handle(mouseMotion(10, 10, 4, -2));
    router.handle(mouseMotion(14, 8, 2, -2));
    router.beginFrame();
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 3.0f);  // 6 pixels at 0.5
    EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 2.0f);  // screen y grows downwards
    router.beginFrame();
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
}

TEST_F(SdlInputRouterTest, ClicksOnTheUiDoNotReachTheGame) {
    GameObject& hud = uitest::canvas(world, "hud", 0);
    GameObject& o = uitest::element(hud, "Pause", {0, 0}, {100, 100});
    o.addComponent<Image>();
    int clicks = 0;
    o.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    // A window half the framebuffer's size (a high-density screen).
    router.setWindowSize(640, 360, 1280, 720);

    router.handle(mouseButton(320, 180, true));
    // Mouse0 is bound to FireMachineGuns in the test map, so a click that leaked through the UI
    // would show both as the key and as the virtual button.
    EXPECT_FALSE(input().getButton("FireMachineGuns"));
    EXPECT_FALSE(input().getKey(KeyCode::Mouse0));
    router.handle(mouseButton(320, 180, false));
    EXPECT_EQ(clicks, 1);

    router.handle(mouseButton(20, 20, true));  // off the UI
    EXPECT_TRUE(input().getButton("FireMachineGuns"));
    EXPECT_TRUE(input().getKey(KeyCode::Mouse0));
    // The press began off the UI, so its release belongs to the game even though the pointer is
    // now over the button. Sending it to the UI would leave the gun firing, and the click count
    // must stay at 1.
    router.handle(mouseButton(320, 180, false));
    EXPECT_FALSE(input().getButton("FireMachineGuns"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputRouterTest, KeyboardAndPadNavigateTheUi) {
    GameObject& hud = uitest::canvas(world, "menu", 0);
    int clicks = 0;
    GameObject& o = uitest::element(hud, "Play", {0, 0}, {100, 100});
    o.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    // Down selects the button and Return then clicks it. The keyboard press is not swallowed: the
    // game still sees Return as held.
    router.handle(keyEvent(SDLK_DOWN, true));
    router.handle(keyEvent(SDLK_RETURN, true));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input().getKey(KeyCode::Return));
    // A on the pad clicks the selection instead of jumping.
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(input().getButton("Jump"));
    // The release of a press the UI took must not turn into a jump or leave one behind.
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(input().getButton("Jump"));
}

TEST_F(SdlInputRouterTest, WhileABindingWaitsAPressGoesToItAndNowhereElse) {
    testsupport::TempDir dir;
    KeyBindings& bindings = KeyBindings::of(world);
    // The bindings do not know the router; this listener hands it the changed map. The lambda
    // captures the fixture, whose router must exist for as long as the listener can be called.
    bindings.listen([this](const KeyMap& map) { router.setKeyMap(map); });
    bindings.load(dir.write("keymap.json", kTestMap), {}, nullptr);
    GameObject& hud = uitest::canvas(world, "menu", 0);
    int clicks = 0;
    GameObject& o = uitest::element(hud, "Rebind", {0, 0}, {100, 100});
    o.addComponent<Button>().onClick.addListener([&] {
        ++clicks;
        bindings.bindNextKey("Jump", 0, nullptr);
    });
    // Return on the highlighted button starts the wait; that press is not the answer.
    router.handle(keyEvent(SDLK_DOWN, true));
    router.handle(keyEvent(SDLK_RETURN, true));
    ASSERT_EQ(clicks, 1);
    // The wait has to outlast a step and the release of Return, so that the first fresh key press,
    // D, is the one taken.
    world.step();
    EXPECT_TRUE(bindings.waiting());
    router.handle(keyEvent(SDLK_RETURN, false));
    // The next key is bound: it neither presses what it was bound to nor moves the UI.
    router.handle(keyEvent(SDLK_d, true));
    // D is still the positive key of Horizontal, so an axis at 0 shows that the press was held
    // back from the game.
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
    world.step();
    EXPECT_FALSE(bindings.waiting());
    // The press that was taken does not count as holding Jump. D has to be let go and pressed
    // again before it acts through the new map.
    router.handle(keyEvent(SDLK_d, false));
    router.handle(keyEvent(SDLK_d, true));
    EXPECT_TRUE(input().getButton("Jump"));  // the router follows the rebound map at once
    router.handle(keyEvent(SDLK_d, false));

    // A gamepad wait takes the pad's press; the press does not jump.
    bindings.bindNextPad("Jump", nullptr);
    // X is not bound to anything in the test map. This press makes it a control for Jump, and
    // unlike the key wait above, the wait is checked without a step in between.
    router.handle(padButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_FALSE(bindings.waiting());
    EXPECT_FALSE(input().getButton("Jump"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_X, false));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_TRUE(input().getButton("Jump"));
}

// After the window loses focus the release events may never arrive, so keys, pad buttons and axes
// that are still down are all let go by the one event. Without that, Jump and Horizontal would
// stay held until the same keys were pressed again.
TEST_F(SdlInputRouterTest, LosingFocusLetsGoOfEverything) {
    router.handle(keyEvent(SDLK_SPACE, true));
    router.handle(keyEvent(SDLK_d, true));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_START, true));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(router.handle(focus));
    EXPECT_FALSE(input().getKey(KeyCode::Space));
    EXPECT_FALSE(input().getButton("Jump"));
    EXPECT_FALSE(input().getButton("Pause"));
    EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputRouterTest, ARemovedPadLetsGoOfItsButtons) {
    router.handle(padButton(SDL_CONTROLLER_BUTTON_START, true, 7));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removed device SDL puts the instance id in this field, the same number that the button
    // events carry, and so the pad's held buttons can be found.
    removed.cdevice.which = 7;
    router.handle(removed);
    EXPECT_FALSE(input().getButton("Pause"));
}

TEST_F(SdlInputRouterTest, TouchesWorkOnScreenButtonsWithSeveralFingers) {
    GameObject& hud = uitest::canvas(world, "controls", 0);
    // The offset is from the centre with y pointing up. In a space of 1280 by 720 the button's
    // centre lies at (640 + 320, 360 + 180) from the top left, which is the touch at (0.75, 0.75)
    // below.
    GameObject& o = uitest::element(hud, "Fire", {320, -180}, {200, 200});
    o.addComponent<OnScreenButton>().buttonName = "FireMissile";
    world.advanceFrames(1);
    // Returns what the router answers: true when the finger belongs to the UI.
    auto touch = [&](Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;  // 0..1 across the window, from the top left
        e.tfinger.y = y;
        return router.handle(e);
    };
    EXPECT_TRUE(touch(SDL_FINGERDOWN, 11, 0.75f, 0.75f));
    EXPECT_TRUE(input().getButton("FireMissile"));
    EXPECT_FALSE(touch(SDL_FINGERDOWN, 12, 0.1f, 0.1f));  // nothing of the UI there
    EXPECT_FALSE(touch(SDL_FINGERUP, 12, 0.1f, 0.1f));
    EXPECT_TRUE(input().getButton("FireMissile"));
    // Finger 11 lifts far from the button and still releases it, since a finger is followed by its
    // id from the press on. Going by position would leave the button stuck.
    EXPECT_TRUE(touch(SDL_FINGERUP, 11, 0.2f, 0.2f));
    EXPECT_FALSE(input().getButton("FireMissile"));
}
