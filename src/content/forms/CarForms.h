#pragma once

#include <vector>

#include "platform/core/GameObject.h"

namespace engine {
class Scene;
}

namespace content {

// Player car `number` (1, 2, or 3, the truck) as a hidden root "Car<number>": tagged
// "Player", on four ray-cast wheels, rammed into enemies, with the form layout every form
// shares (child 0 "Body", 1 "Parts", 2 "AimPoint").
engine::GameObject& buildPlayerCar(engine::Scene& scene, int number);

// The chase camera all the cars share, hidden, following whichever of `cars` is shown; it
// becomes each car's ramming camera.
engine::GameObject& buildCarCamera(engine::Scene& scene,
                                   const std::vector<engine::GameObject*>& cars);

// The cars' control canvas, hidden: a stick, gas and brake pedals, the nitro button and a
// "ReturnButton" panel that the form switching makes a button.
engine::GameObject& buildCarCanvas(engine::Scene& scene, engine::GameObject& carCamera);

}  // namespace content
