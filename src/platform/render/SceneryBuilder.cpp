/*
 * Runs the build callback at most once, marking it done before the call.
 */
#include "platform/render/SceneryBuilder.h"

namespace engine {

void SceneryBuilder::awake() {
    if (built_ || !build) return;
    built_ = true;
    build(gameObject());
}

}  // namespace engine
