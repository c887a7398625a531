#pragma once

namespace game {

// A held movement key of a flyer's keyboard panel; the value is the key's position in the
// panel's `keyCodes`.
enum class PressedKeyCode {
    SpeedUpPressed = 0,
    SpeedDownPressed = 1,
    ForwardPressed = 2,
    BackPressed = 3,
    LeftPressed = 4,
    RightPressed = 5,
    TurnLeftPressed = 6,
    TurnRightPressed = 7,
};

}  // namespace game
