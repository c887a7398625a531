#pragma once

#include <map>
#include <optional>

#include "platform/core/Object.h"
#include "platform/math/Vec2.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Component;
class GameObject;
class UiControl;
class World;

// Pointer and navigation input for the UI. Pointers (the mouse and each finger, by id)
// reach the topmost element under them that catches pointers: a shown graphic with
// `raycastTarget`, or a control. The hit goes up to the nearest control on that element
// or above it (a button's label hits the button); a control that cannot be operated, or
// a plain panel, still keeps the pointer from the elements beneath. The control the
// pointer went down on holds it until it comes up, and gets its down, drags and up (see
// UiControl); what a control does with them is its own.
// Positions are framebuffer pixels, origin bottom-left.
//
// Navigation moves a selection between the operable navigable controls (buttons) of the
// topmost canvas that has any; submit operates the selected one.
//
// While a modal dialog is shown (ModalPanel), what is drawn before it is out of reach:
// pointers anywhere land on the UI, and only the dialog and what lies above it take them.
class UiEventSystem {
  public:
    static constexpr int kMouse = -1;

    explicit UiEventSystem(World& world) : world_(world) {}

    void setScreenSize(int fbWidth, int fbHeight);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // True when the pointer landed on the UI (and so should not steer the game).
    bool pointerDown(int pointer, Vec2 pixel);
    // True while the pointer is held on a UI control.
    bool pointerMove(int pointer, Vec2 pixel);
    // True when the pointer had been held on the UI.
    bool pointerUp(int pointer, Vec2 pixel);
    // Lets go of everything held, without clicking (focus lost, window hidden).
    void cancelAll();

    // The control a pointer at `pixel` would reach, or null; `blocked` says whether
    // anything of the UI is there at all.
    UiControl* hitTest(Vec2 pixel, bool* blocked = nullptr) const;

    // Direction steps of -1, 0 or 1 on each axis, y up. True when the selection moved or
    // was first made.
    bool navigate(int dx, int dy);
    // Operates the selection (clicks a button); false when nothing is selected or it
    // cannot be operated.
    bool submit();
    UiControl* selected() const;
    void clearSelection() { selected_ = {}; }

    // Whether some pointer holds `control` down right now (for its pressed look).
    bool isPressed(const Component& control) const;

  private:
    struct Capture {
        Ref<UiControl> control;
    };

    std::optional<UiElement> elementOf(const GameObject& object) const;
    // The pointer as `control` is laid out now; false when it is not shown.
    bool locate(const UiControl& control, int pointer, Vec2 pixel, UiPointer* out) const;
    std::vector<UiControl*> navigationCandidates() const;

    World& world_;
    int width_ = 1280;
    int height_ = 720;
    std::map<int, Capture> captures_;
    Ref<UiControl> selected_;
};

}  // namespace engine
