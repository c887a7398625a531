/*
 * Marks a load finished before running its callbacks, so they see isDone() true.
 */
#include "platform/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::complete() {
    progress_ = 1;
    done_ = true;
    // Moved out first, so a callback that registers another cannot disturb the loop.
    auto callbacks = std::move(completed_);
    for (auto& callback : callbacks) callback();
}

}  // namespace engine
