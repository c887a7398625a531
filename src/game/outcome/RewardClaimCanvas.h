/*
 * Ties other canvases and the menu music to a panel's enabled state: enabling hides and quietens
 * them, disabling shows and raises them.
 */
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// A reward panel that hides other canvases and turns the menu music down while open.
class RewardClaimCanvas : public engine::Component {
    MM_COMPONENT(RewardClaimCanvas, engine::Component)

  public:
    static constexpr float kMusicWhileOpen = 0.15f;
    // Closing writes this fixed volume; the volume in force before opening is not remembered.
    static constexpr float kMusicAfter = 0.4f;

    static void describe(engine::TypeBuilder<RewardClaimCanvas>& t) {
        MM_FIELDS(t, hidecanvas, mainmenuBG);
    }

    std::vector<engine::Ref<engine::GameObject>> hidecanvas;
    engine::Ref<engine::AudioSource> mainmenuBG;

    void onEnable() override {
        for (auto& canvas : hidecanvas) {
            if (canvas) canvas->setActive(false);
        }
        if (mainmenuBG) mainmenuBG->setVolume(kMusicWhileOpen);
    }
    void onDisable() override {
        if (mainmenuBG) mainmenuBG->setVolume(kMusicAfter);
        // Every set entry is activated, even one that was inactive before the panel opened.
        for (auto& canvas : hidecanvas) {
            if (canvas) canvas->setActive(true);
        }
    }
};

}  // namespace game
