/*
 * Folds SDL events into held state (keys, pads, fingers, mouse travel) and derives the world's
 * virtual buttons and axes from it. handle() sends each event to a handler, which first lets a
 * waiting binding or the UI claim a press, then records it and calls refresh(). refresh()
 * recomputes each mapped value from the held state and writes only those that differ from its last
 * write. Mouse travel instead adds up until beginFrame() publishes and clears it, so beginFrame()
 * must follow the frame's events. The world, and the UI if given, are not owned and must outlive
 * the router's use of them.
 */
#include "platform/input/SdlInputRouter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Rumble.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

std::optional<KeyCode> keyFromSdl(SDL_Keycode sym) {
    // The range cases rely on both SDL's symbols and KeyCode listing these keys in the same
    // unbroken order: SDLK_c is SDLK_a + 2 and so becomes KeyCode::A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    }
    switch (sym) {
        // SDL places keypad 0 after keypad 9, so it cannot join the range above.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return std::nullopt;
    }
}

SdlInputRouter::SdlInputRouter(World& world, KeyMap map, UiEventSystem* ui)
    : world_(world), map_(std::move(map)), ui_(ui) {}

SdlInputRouter::~SdlInputRouter() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
}

void SdlInputRouter::setWindowSize(int windowWidth, int windowHeight, int fbWidth, int fbHeight) {
    // Sizes are kept at 1 or more because toFramebuffer divides by the window size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    fbWidth_ = std::max(fbWidth, 1);
    fbHeight_ = std::max(fbHeight, 1);
    if (ui_) ui_->setScreenSize(fbWidth_, fbHeight_);
}

// Scales window coordinates to framebuffer pixels and turns y upwards, since SDL measures it from
// the top. With a 1280x720 window and a 2560x1440 framebuffer, (100, 50) becomes (200, 1340).
Vec2 SdlInputRouter::toFramebuffer(float x, float y) const {
    const float sx = static_cast<float>(fbWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(fbHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(fbHeight_) - y * sy};
}

bool SdlInputRouter::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(event.key, event.type == SDL_KEYDOWN);
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as a mouse event under this id. The finger events
            // already cover it, so using both would count the touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Several motions can arrive in one frame, so they are summed; y is subtracted because
            // SDL's grows downwards.
            mouseX_ += static_cast<float>(event.motion.xrel);
            mouseY_ -= static_cast<float>(event.motion.yrel);
            // The UI follows the mouse only during a press that began on it.
            if (ui_ && mouseOnUi_) {
                ui_->pointerMove(UiEventSystem::kMouse,
                                 toFramebuffer(static_cast<float>(event.motion.x),
                                               static_cast<float>(event.motion.y)));
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            return mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_FINGERDOWN:
            return finger(event.tfinger, Touch::Down);
        case SDL_FINGERMOTION:
            return finger(event.tfinger, Touch::Move);
        case SDL_FINGERUP:
            return finger(event.tfinger, Touch::Up);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return padButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
        case SDL_CONTROLLERAXISMOTION: {
            // The axis number indexes a fixed array below, so it is checked first.
            if (event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return false;
            // SDL's range is -32768 to 32767, so the lowest value divides to just under -1 and
            // needs the clamp.
            const float v =
                std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // A stick or trigger pushed past half way answers a wait for a gamepad control.
            if (KeyBindings* b = bindings(); b && b->waitingForPad() && std::abs(v) > 0.5f) {
                b->press(PadControl{true, event.caxis.axis});
                return true;
            }
            // Smaller movements are still recorded during a wait, so a stick returning to rest is
            // not missed.
            pads_[event.caxis.which].axes[event.caxis.axis] = v;
            refresh();
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives a device index, while removal and the control events
            // carry the instance id that keys pads_.
            padAdded(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(event.cdevice.which);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                releaseAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

KeyBindings* SdlInputRouter::bindings() const {
    return world_.service<KeyBindings>();
}

bool SdlInputRouter::waitingForBinding() const {
    const KeyBindings* b = bindings();
    return b && b->waiting();
}

void SdlInputRouter::setKeyMap(KeyMap map) {
    // keys_ and pads_ are untouched, so refresh() can apply the new map to what is held.
    map_ = std::move(map);
    refresh();
}

// Updates both records of a key: keys_, which refresh() reads for the mapped buttons and axes, and
// the world's Input, for code that asks about the key itself.
void SdlInputRouter::setKey(KeyCode key, bool down) {
    keys_[static_cast<size_t>(key)] = down;
    world_.input().setKey(key, down);
}

bool SdlInputRouter::key(const SDL_KeyboardEvent& e, bool down) {
    // Auto-repeat counts as used but does nothing, so holding an arrow moves the UI selection one
    // step per press.
    if (down && e.repeat) return true;
    const std::optional<KeyCode> code = keyFromSdl(e.keysym.sym);
    if (!code) return false;
    // keys_ is not set here, so no virtual button sees the press. The later key-up is not held
    // back by the wait and clears the key in the world's Input through setKey().
    if (down && waitingForBinding()) {
        // The press answers the wait (through the input state) and does nothing else.
        world_.input().setKey(*code, true);
        return true;
    }
    // The key is held before the UI acts on it, so a wait for a binding that the UI starts
    // here does not take this very press.
    setKey(*code, down);
    if (down && ui_) {
        switch (*code) {
            case KeyCode::UpArrow:
                ui_->navigate(0, 1);
                break;
            case KeyCode::DownArrow:
                ui_->navigate(0, -1);
                break;
            case KeyCode::LeftArrow:
                ui_->navigate(-1, 0);
                break;
            case KeyCode::RightArrow:
                ui_->navigate(1, 0);
                break;
            case KeyCode::Return:
                ui_->submit();
                break;
            default:
                break;
        }
    }
    refresh();
    return true;
}

bool SdlInputRouter::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    KeyCode code;
    switch (e.button) {
        case SDL_BUTTON_LEFT:
            code = KeyCode::Mouse0;
            break;
        case SDL_BUTTON_RIGHT:
            code = KeyCode::Mouse1;
            break;
        case SDL_BUTTON_MIDDLE:
            code = KeyCode::Mouse2;
            break;
        default:
            return false;
    }
    // A press the UI accepts never enters keys_. mouseOnUi_ remembers it, so the matching release
    // also goes to the UI, wherever the pointer is by then. A release whose press missed the UI
    // falls through and lets go of Mouse0 as usual.
    if (code == KeyCode::Mouse0 && ui_) {
        const Vec2 at = toFramebuffer(static_cast<float>(e.x), static_cast<float>(e.y));
        if (down && ui_->pointerDown(UiEventSystem::kMouse, at)) {
            mouseOnUi_ = true;
            return true;
        }
        if (!down && mouseOnUi_) {
            mouseOnUi_ = false;
            ui_->pointerUp(UiEventSystem::kMouse, at);
            return true;
        }
    }
    if (down && waitingForBinding()) {
        // A click beside the UI answers the wait: the mouse buttons can be bound too.
        world_.input().setKey(code, true);
        return true;
    }
    setKey(code, down);
    refresh();
    return true;
}

bool SdlInputRouter::finger(const SDL_TouchFingerEvent& e, Touch phase) {
    if (!ui_) return false;
    // SDL gives finger positions as fractions of the window with y down; at a height of 720, y =
    // 0.25 becomes 540.
    const Vec2 at{e.x * static_cast<float>(fbWidth_), (1.0f - e.y) * static_cast<float>(fbHeight_)};
    if (phase == Touch::Down) {
        const int id = nextFinger_++;
        // The id is stored even if the UI declines the press, so the finger's later moves and its
        // release are still passed on under the same number.
        fingers_[e.fingerId] = id;
        return ui_->pointerDown(id, at);
    }
    auto it = fingers_.find(e.fingerId);
    // Fingers forgotten by releaseAll() end up here, and the rest of their touch is ignored.
    if (it == fingers_.end()) return false;
    if (phase == Touch::Move) return ui_->pointerMove(it->second, at);
    // The id is copied first because erase() invalidates the iterator.
    const int id = it->second;
    fingers_.erase(it);
    return ui_->pointerUp(id, at);
}

bool SdlInputRouter::padButton(const SDL_ControllerButtonEvent& e, bool down) {
    if (e.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    if (down && waitingForBinding()) {
        // Pressed for the binding only; a gamepad wait takes it, a key wait lets it go.
        bindings()->press(PadControl{false, e.button});
        return true;
    }
    // D-pad presses move the selection and still go on to the game below. An A press that submit()
    // accepts returns before it is recorded, so its release later finds nothing held and changes
    // nothing.
    if (down && ui_) {
        switch (e.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                ui_->navigate(0, 1);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                ui_->navigate(0, -1);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                ui_->navigate(-1, 0);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                ui_->navigate(1, 0);
                break;
            case SDL_CONTROLLER_BUTTON_A:
                // A click of the selection is all the A press does.
                if (ui_->submit()) return true;
                break;
            default:
                break;
        }
    }
    pads_[e.which].buttons[e.button] = down;
    refresh();
    return true;
}

void SdlInputRouter::padAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads_[id];
    // SDL counts opens of the same controller, so closing the earlier handle leaves exactly one
    // open for the destructor or padRemoved() to close.
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad.controller = controller;
}

void SdlInputRouter::padRemoved(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    // With the pad gone from pads_, anything only it was holding is let go here.
    refresh();
}

bool SdlInputRouter::padHeld(const PadControl& c) const {
    for (const auto& [id, pad] : pads_) {
        if (c.axis) {
            // The code comes from the key map, so its range is checked before it indexes the
            // array. Exactly half way does not count as held.
            if (c.code >= 0 && c.code < SDL_CONTROLLER_AXIS_MAX && pad.axes[c.code] > 0.5f) {
                return true;
            }
        } else if (c.code >= 0 && c.code < SDL_CONTROLLER_BUTTON_MAX && pad.buttons[c.code]) {
            return true;
        }
    }
    return false;
}

// The strongest deflection over the connected pads.
float SdlInputRouter::padAxis(int axis) const {
    float best = 0;
    for (const auto& [id, pad] : pads_) {
        // Magnitudes are compared but the sign is kept: 0.3 on one pad and -0.8 on another give
        // -0.8. An axis out of range reads 0.
        if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX &&
            std::abs(pad.axes[axis]) > std::abs(best)) {
            best = pad.axes[axis];
        }
    }
    return best;
}

void SdlInputRouter::refresh() {
    Input& input = world_.input();
    auto held = [&](KeyCode k) { return keys_[static_cast<size_t>(k)]; };
    for (const KeyMap::Button& b : map_.buttons) {
        bool down = std::any_of(b.keys.begin(), b.keys.end(), held) ||
                    std::any_of(b.gamepad.begin(), b.gamepad.end(),
                                [&](const PadControl& c) { return padHeld(c); });
        // A name seen for the first time starts as not held, so a button nobody has pressed causes
        // no write.
        auto [it, fresh] = buttonsWritten_.try_emplace(b.name, false);
        if (it->second != down) {
            it->second = down;
            input.setButton(b.name, down);
        }
    }
    for (const KeyMap::Axis& a : map_.axes) {
        // Opposite keys held together cancel to 0, which lets the gamepad axis below take over.
        float value = (std::any_of(a.positive.begin(), a.positive.end(), held) ? 1.0f : 0.0f) -
                      (std::any_of(a.negative.begin(), a.negative.end(), held) ? 1.0f : 0.0f);
        if (value == 0 && a.gamepad) {
            const float raw = padAxis(a.gamepad->code);
            const float reach = std::abs(raw);
            // The travel beyond the dead zone is stretched to the full 0..1, so the value starts
            // from 0 at the edge without a jump. With a dead zone of 0.2, raw -0.6 gives (0.6 -
            // 0.2) / 0.8 = 0.5, then -0.5 with the sign back. Since reach is at most 1, passing
            // this test also means the divisor is above 0.
            if (reach > a.deadZone) {
                value = std::copysign(a.digital ? 1.0f : (reach - a.deadZone) / (1.0f - a.deadZone),
                                      raw);
                // Inversion applies to the stick only; the keys keep their directions.
                if (a.invert) value = -value;
            }
        }
        auto [it, fresh] = axesWritten_.try_emplace(a.name, 0.0f);
        if (it->second != value) {
            it->second = value;
            input.setAxis(a.name, value);
        }
    }
}

void SdlInputRouter::beginFrame() {
    const float s = map_.sensitivity();
    // Written every frame, unlike the mapped axes: a mouse at rest sends no event, so the last
    // motion would otherwise stay. At a sensitivity of 0.1, 12 pixels read as 1.2.
    world_.input().setAxis("Mouse X", mouseX_ * s);
    world_.input().setAxis("Mouse Y", mouseY_ * s);
    mouseX_ = mouseY_ = 0;
    // Last frame's hit, felt in the hands; pads without motors ignore it.
    if (const auto r = Rumble::of(world_).take()) {
        for (auto& [id, pad] : pads_) {
            SDL_GameControllerRumble(pad.controller, static_cast<Uint16>(r->low * 0xFFFF),
                                     static_cast<Uint16>(r->high * 0xFFFF),
                                     static_cast<Uint32>(r->seconds * 1000));
        }
    }
}

// Clears each source of held state first and calls refresh() last, so that the mapped buttons and
// axes are recomputed from nothing held. A stick still pushed reads 0 until its next motion event.
void SdlInputRouter::releaseAll() {
    for (size_t k = 0; k < keys_.size(); ++k) {
        if (keys_[k]) setKey(static_cast<KeyCode>(k), false);
    }
    for (auto& [id, pad] : pads_) {
        pad.buttons.fill(false);
        pad.axes.fill(0.0f);
    }
    if (ui_) ui_->cancelAll();
    fingers_.clear();
    mouseOnUi_ = false;
    mouseX_ = mouseY_ = 0;
    refresh();
}

}  // namespace engine
