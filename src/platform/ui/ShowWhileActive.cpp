/*
 * Copies the source's activity in the hierarchy to its targets on each late update, with an empty
 * source counting as inactive.
 */
#include "platform/ui/ShowWhileActive.h"

namespace engine {

void ShowWhileActive::describe(TypeBuilder<ShowWhileActive>& t) {
    MM_FIELDS(t, source, targets);
}

void ShowWhileActive::lateUpdate() {
    const GameObject* s = source.get();
    const bool shown = s && s->activeInHierarchy();
    for (const Ref<GameObject>& target : targets) {
        // Skips empty targets and those already in the wanted state.
        if (GameObject* t = target.get(); t && t->activeSelf() != shown) t->setActive(shown);
    }
}

}  // namespace engine
