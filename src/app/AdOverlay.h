#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class World;
class AdNetworkSimulator;
struct HouseAd;
}  // namespace engine

namespace app {

// What the simulated ad networks put on screen, drawn as UI on a canvas of the persistent
// scene above everything else: a strip per banner, a full-screen advert with its countdown
// and close button, a rewarded video's progress bar, and the toasts at the bottom. The
// adverts are the game's house ads, drawn from their parts (a mode or robot, a picture of a
// level). Closing and clicking are buttons, so mouse, keys, pad and the bot can press them.
// Installing it makes the player close full-screen adverts.
class AdOverlay {
  public:
    static constexpr int kSortingOrder = 1000;
    static constexpr int kMaxBanners = 4;

    // The world's overlay, made on first use; kept in step with the networks every frame.
    static AdOverlay& install(engine::World& world);

    explicit AdOverlay(engine::World& world);
    // Matches the UI to what the networks show now.
    void sync();

    engine::GameObject* canvas() const { return canvas_.get(); }
    engine::Button* closeButton() const { return close_.get(); }
    engine::Button* skipButton() const { return skip_.get(); }

  private:
    struct Strip {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> back;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> headline;
        engine::Ref<engine::Text> action;
        uint64_t key = 0;
    };
    void build();
    Strip buildStrip(int index);
    void buildFullScreen();
    void syncBanners(engine::AdNetworkSimulator& network);
    void syncFullScreen(engine::AdNetworkSimulator& network);
    void syncToasts();
    void paintCreative(const engine::HouseAd& ad, const char* network);

    engine::World& world_;
    engine::Ref<engine::GameObject> canvas_;
    std::vector<Strip> strips_;
    // The full-screen advert.
    engine::Ref<engine::GameObject> full_;
    engine::Ref<engine::Image> fullBack_;
    engine::Ref<engine::Image> fullIcon_;
    engine::Ref<engine::Text> fullHeadline_;
    engine::Ref<engine::Text> fullBody_;
    engine::Ref<engine::Text> fullBadge_;
    engine::Ref<engine::Text> fullAction_;
    engine::Ref<engine::GameObject> skyline_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> countdownDial_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Button> skip_;
    engine::Ref<engine::GameObject> progress_;
    engine::Ref<engine::Image> progressFill_;
    engine::Ref<engine::Text> progressText_;
    uint64_t fullKey_ = 0;
    // The toasts, newest at the bottom.
    std::vector<engine::Ref<engine::GameObject>> toasts_;
};

}  // namespace app
