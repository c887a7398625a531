#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Key codes the game asks for by name.
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    BackQuote,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

std::string_view keyName(KeyCode key);
// By name, without regard to case ("space", "Keypad4", "W").
std::optional<KeyCode> keyFromName(std::string_view name);

// What an outside actor did to the game, as a replay records it: a change of input, a
// control worked, a console line, the window's pause and focus, or a scene asked for.
struct InputEvent {
    enum class Kind { Button, Axis, Key, Control, Command, Pause, Focus, Load };
    Kind kind = Kind::Button;
    // The button or axis, the key's name, "Type@object/path" of a control, a console line,
    // the scene loaded at the end of the frame.
    std::string name;
    std::string action;  // a control's operation ("press", "pointerDown", ...)
    float value = 0;     // 1 or 0 for buttons, keys, pause and focus; an axis's value
};

// When input comes from outside: between frames (the window's events, scripts), or in the
// frame's begin-frame hooks (the bot). During the rest of the frame it is the game's own.
enum class InputStage { BetweenFrames, BeginFrame, InFrame };

// Named virtual buttons and axes plus keys, with held / pressed-this-frame /
// released-this-frame. Window input, on-screen controls, scripts and the bot all write
// here; the edges are cleared at the end of each frame.
class Input {
  public:
    using Observer = std::function<void(const InputEvent&, InputStage)>;

    // Sees every change made from outside the frame, and every operation begun from there
    // (once: what it does inside is not seen again). Replays record through it.
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Set by the frame loop.
    void setStage(InputStage stage) { stage_ = stage; }
    InputStage stage() const { return stage_; }
    // Whether an event now would reach the observer (so callers build it only then).
    bool observing() const { return observer_ && stage_ != InputStage::InFrame && depth_ == 0; }

    // Reports `event` as one outside action, and keeps what happens while the returned
    // scope lives from being reported again.
    class Operation {
      public:
        explicit Operation(Input* input) : input_(input) {}
        ~Operation() {
            if (input_) --input_->depth_;
        }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

      private:
        Input* input_;
    };
    [[nodiscard]] Operation operate(const InputEvent& event);

    void setButton(std::string_view name, bool down);
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    void setAxis(std::string_view name, float value);
    float getAxis(std::string_view name) const;

    void setKey(KeyCode key, bool down);
    bool getKey(KeyCode key) const;
    bool getKeyDown(KeyCode key) const;
    bool getKeyUp(KeyCode key) const;

    // The pointer as the window should present it.
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

    void endFrame();
    void reset();

  private:
    struct State {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    static void press(State& s, bool down);
    const State* find(std::string_view name) const;

    void observe(const InputEvent& event);

    std::unordered_map<std::string, State> buttons_;
    std::unordered_map<std::string, float> axes_;
    State keys_[static_cast<int>(KeyCode::Count)];
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    Observer observer_;
    InputStage stage_ = InputStage::BetweenFrames;
    int depth_ = 0;  // operations under way
};

}  // namespace engine
