/*
 * Sends a message to the log first and then to the given world's toasts, once per call.
 */
#include "game/ads/ToastHelper.h"

#include "platform/core/Log.h"
#include "platform/sdk/Toasts.h"

namespace game {

void ToastHelper::ShowToast(engine::World& world, const std::string& toastMessage, bool isLong) {
    engine::log::info("ToastHelper", toastMessage);
    engine::Toasts::of(world).show(toastMessage, isLong);
}

}  // namespace game
