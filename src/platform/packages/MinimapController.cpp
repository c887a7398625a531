#include "platform/packages/MinimapController.h"

namespace engine {

void MinimapController::describe(TypeBuilder<MinimapController>& t) {
    t.property<Ref<GameObject>>(
        "target", [](const MinimapController& m) { return Ref<GameObject>(m.target()); },
        [](MinimapController& m, const Ref<GameObject>& v) { m.setTarget(v.get()); });
}

}  // namespace engine
