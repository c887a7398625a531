#pragma once

#include "platform/core/Component.h"

namespace engine {

// Fades a UI element and everything under it: their drawing is multiplied by `alpha`
// (and by that of any group above), so a panel can fade without touching the colours
// of its parts.
class CanvasGroup : public Component {
    MM_COMPONENT(CanvasGroup, Component)

  public:
    static void describe(TypeBuilder<CanvasGroup>& t);

    float alpha() const { return alpha_; }
    // Kept within 0..1; NaN reads as 0.
    void setAlpha(float alpha);

  private:
    float alpha_ = 1.0f;
};

}  // namespace engine
