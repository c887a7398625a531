/*
 * Decides what a shown dialog blocks by painting order: whatever comes before the last active
 * modal element is covered.
 */
#include "platform/ui/ModalPanel.h"

#include "platform/core/GameObject.h"

namespace engine {

void ModalPanel::describe(TypeBuilder<ModalPanel>& t) {
    MM_FIELDS(t, dimColor);
}

size_t firstUncovered(const std::vector<UiElement>& elements) {
    // The test comes before the decrement, so index 0 is visited and the unsigned index never
    // wraps inside the loop.
    for (size_t i = elements.size(); i-- > 0;) {
        const auto* modal = elements[i].object->getComponent<ModalPanel>();
        if (modal && modal->isActiveAndEnabled()) return i;
    }
    return 0;
}

bool coveredByModal(const World& world, const GameObject& object) {
    // Painting order does not depend on the window's size.
    const std::vector<UiElement> elements = collectUiElements(world, 1280, 720);
    const size_t first = firstUncovered(elements);
    // With no dialog first is 0 and nothing is covered.
    for (size_t i = 0; i < first; ++i) {
        if (elements[i].object == &object) return true;
    }
    return false;
}

}  // namespace engine
