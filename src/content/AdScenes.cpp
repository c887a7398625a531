/*
 * Hands every component found under the scene's roots to the world's AdSettings, whatever its
 * class; telling ad components apart is left to apply.
 */
#include "content/AdScenes.h"

#include "game/ads/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content {

void applyAdSettings(engine::Scene& scene) {
    const game::AdSettings& settings = game::AdSettings::of(scene.world());
    for (engine::GameObject* root : scene.roots()) {
        for (engine::Component* c : root->getComponentsInChildren<engine::Component>(true)) {
            settings.apply(*c);
        }
    }
}

}  // namespace content
