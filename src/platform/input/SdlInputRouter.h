#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Input.h"
#include "platform/input/KeyMap.h"
#include "platform/math/Vec2.h"

namespace engine {

class KeyBindings;
class UiEventSystem;
class World;

// The key for an SDL key symbol, or nothing for keys the game has no name for.
std::optional<KeyCode> keyFromSdl(SDL_Keycode sym);

// Turns the window's events into the world's input. Keys set Input's keys and, through
// the key map, the virtual buttons and axes; gamepads do the same with their buttons,
// sticks and triggers; mouse motion becomes the "Mouse X" / "Mouse Y" axes (y up, per
// frame). The left mouse button and touches go to the UI first and reach the game only
// where no UI element is under them. Arrow keys and the d-pad also move the UI
// selection; Return, keypad Enter and gamepad A click it (A then does nothing else).
//
// A virtual button is held while any key or gamepad control bound to it is held; an axis
// reads its keys (positive minus negative) and else its gamepad axis. Values are only
// written when they change, so on-screen controls feeding the same names are not undone.
// Losing focus lets go of everything.
//
// While the world's KeyBindings wait for a press, a key, mouse button or gamepad control
// pressed goes to the wait only (a click on the UI still goes to the UI).
class SdlInputRouter {
  public:
    SdlInputRouter(World& world, KeyMap map, UiEventSystem* ui = nullptr);
    ~SdlInputRouter();
    SdlInputRouter(const SdlInputRouter&) = delete;
    SdlInputRouter& operator=(const SdlInputRouter&) = delete;

    // Window size in SDL's coordinates and the framebuffer's in pixels (they differ on
    // high-density screens); the UI works in framebuffer pixels.
    void setWindowSize(int windowWidth, int windowHeight, int fbWidth, int fbHeight);

    // True when the event was used.
    bool handle(const SDL_Event& event);
    // Once a frame after the frame's events and before the world steps: publishes the
    // mouse axes for the frame.
    void beginFrame();
    // Lets go of every key, button, axis and UI pointer this router holds.
    void releaseAll();

    const KeyMap& keyMap() const { return map_; }
    // A rebound map takes effect at once for the keys and controls held now.
    void setKeyMap(KeyMap map);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    bool key(const SDL_KeyboardEvent& e, bool down);
    bool mouseButton(const SDL_MouseButtonEvent& e, bool down);
    enum class Touch { Down, Move, Up };
    bool finger(const SDL_TouchFingerEvent& e, Touch phase);
    bool padButton(const SDL_ControllerButtonEvent& e, bool down);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id);
    void setKey(KeyCode key, bool down);
    KeyBindings* bindings() const;
    bool waitingForBinding() const;

    bool padHeld(const PadControl& c) const;
    float padAxis(int axis) const;
    void refresh();
    Vec2 toFramebuffer(float x, float y) const;

    World& world_;
    KeyMap map_;
    UiEventSystem* ui_;
    int windowWidth_ = 1280, windowHeight_ = 720, fbWidth_ = 1280, fbHeight_ = 720;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::map<SDL_JoystickID, Pad> pads_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    bool mouseOnUi_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    std::map<std::string, bool> buttonsWritten_;
    std::map<std::string, float> axesWritten_;
};

}  // namespace engine
