/*
 * Exposes the layout fields by name to the reflection builder.
 */
#include "platform/ui/RectTransform.h"

namespace engine {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    MM_FIELDS(t, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

}  // namespace engine
