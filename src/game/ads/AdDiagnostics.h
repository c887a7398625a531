#pragma once

#include <string>

#include "game/ads/ToastHelper.h"

namespace engine {
class World;
}

namespace game {

// The diagnostic toasts of one ad class: shown only while its `useToastTestMode` is set.
struct AdDiagnostics {
    engine::World& world;
    const bool& enabled;

    void operator()(const std::string& text, bool isLong = false) const {
        if (enabled) ToastHelper::ShowToast(world, text, isLong);
    }
    // The few messages shown whatever the flag says.
    void always(const std::string& text, bool isLong) const {
        ToastHelper::ShowToast(world, text, isLong);
    }
};

}  // namespace game
