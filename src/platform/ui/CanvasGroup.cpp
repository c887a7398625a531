/*
 * Holds a fade level that the property, too, can change only through the clamping setter.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.property<float>(
        "alpha", [](const CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float v) { g.setAlpha(v); });
}

void CanvasGroup::setAlpha(float alpha) {
    // NaN is tested first because clamp's comparisons would let it through.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
