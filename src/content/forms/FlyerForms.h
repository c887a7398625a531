#pragma once

#include "content/DataTables.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// What one flyer form brings to the level scene: the form itself (hidden, tagged
// "Player"), its camera and its control canvas.
struct FlyerForm {
    engine::GameObject* form = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    // Places on the canvas for buttons wired with the form switching: "ReturnButton" on
    // every flyer canvas, "RoarButton" on the dragon's (null on the mini dragons').
    engine::GameObject* returnButton = nullptr;
    engine::GameObject* roarButton = nullptr;
};

// The dragon: walks on the third-person controller, flies on its flight model, breathes
// fire. Objects "Dragon", "DragonCamera", "DragonCanvas".
FlyerForm buildDragon(engine::Scene& scene, const DataTables& data);
// The mini dragons: "MiniDragon" / "MiniDragon2" with their cameras and canvases.
FlyerForm buildMiniDragon(engine::Scene& scene, const DataTables& data);
FlyerForm buildMiniDragon2(engine::Scene& scene, const DataTables& data);

// The template of one fire-breath shot.
inline constexpr const char* kDragonFireBreath = "DragonFireBreath";

}  // namespace content
