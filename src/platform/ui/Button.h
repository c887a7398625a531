#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace engine {

class Button : public Selectable {
    MM_COMPONENT(Button, Selectable)

  public:
    static void describe(TypeBuilder<Button>& t);

    // A click: raises onClick and returns true, or does nothing and returns false while
    // the button cannot be operated (not interactable, disabled or hidden).
    bool press();

    // Clicked when a pointer that pressed it lets go over it; the selection submits it.
    void onPointerUp(const UiPointer& pointer) override;
    bool navigable() const override { return true; }
    bool onSubmit() override { return press(); }

    Signal<> onClick;
};

}  // namespace engine
