#pragma once

#include "content/DataTables.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kHangarScene = "Hangar";

// A proving ground for the machine forms: open ground, targets, a laser gate, a couple of
// enemy robots and traffic cars, the session and a small HUD. `HangarSelector.Pick` puts a
// form under control by name ("Helicopter", "Jet", "Tank").
void buildHangar(engine::Scene& scene, const DataTables& data);

}  // namespace content
