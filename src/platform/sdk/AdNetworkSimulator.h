#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class World;

// One of the game's own adverts, shown by the simulated networks in place of a downloaded
// creative: what it says and how it looks.
struct HouseAd {
    std::string headline;
    std::string body;
    std::string advertiser;
    std::string callToAction;
    std::string icon;  // a sprite name
    Color color{0.15f, 0.3f, 0.6f, 1};
};

// The two simulated ad networks behind the Admob-like and Vanta-like interfaces
// (sdk/Admob.h, sdk/Vanta.h). A settings table decides how they answer: reachability,
// latency, fill per unit, show failures, duplicate callbacks. Answers arrive in the frame
// loop, at the first frame at or after their due time in unscaled time, never inside the
// call that asked. Every SDK call and every delivered callback is journaled to
// `<data dir>/ad-networks.jsonl` and logged.
//
// One per world, on an object of the persistent scene; `of` finds it or makes one.
class AdNetworkSimulator : public Component {
    MM_COMPONENT(AdNetworkSimulator, Component)

  public:
    static constexpr const char* kJournalFile = "ad-networks.jsonl";
    static constexpr const char* kSettingsFile = "ad-networks.json";
    static constexpr const char* kTag = "AdNetworkSimulator";

    static void describe(TypeBuilder<AdNetworkSimulator>& t);

    // The world's simulator; made with default settings on first use.
    static AdNetworkSimulator& of(World& world);
    // The same, but null once it is gone (it was destroyed, or the world is closing): the
    // networks' calls made then do nothing.
    static AdNetworkSimulator* current(World& world);
    // Makes the world's simulator with the settings of `<data dir>/ad-networks.json` (a
    // missing file keeps every default; a bad entry is reported and keeps its default).
    static AdNetworkSimulator& install(World& world);

    // Settings (console and settings file).
    bool reachable = true;
    float loadLatency = 0.5f;
    std::string noFill;  // unit or placement ids, comma-separated; "*" is every one
    float showSeconds = 5;
    bool failShow = false;
    bool duplicateCallbacks = false;
    bool vantaSupported = true;

    // What is on screen, in order, e.g. "banner b2, interstitial i0".
    std::string onScreen() const;
    // The player's close click on the full-screen advert. Before its end a video earns
    // nothing.
    void Close();
    // The player's click on the advert on top (a full-screen one, else the first banner).
    void Click();

    // In the window the player closes full-screen adverts (a close button appears at their
    // end); headless they close themselves at their end.
    bool playerCloses = false;
    // The adverts the networks serve, in turn. Never empty.
    std::vector<HouseAd> houseAds;

    struct JournalEntry {
        double time = 0;
        std::string network;  // admob | vanta
        std::string kind;
        std::string event;
        std::string id;
        std::string detail;
    };
    const std::vector<JournalEntry>& journal() const { return journal_; }
    std::filesystem::path journalPath() const;

    // What the screen shows, for the overlay that draws it.
    struct ScreenItem {
        uint64_t key = 0;
        std::string label;     // as in onScreen
        std::string position;  // a banner's position name; empty for full-screen adverts
        bool fullScreen = false;
        bool rewarded = false;  // a video that earns something at its end
        int creative = 0;       // index into houseAds
        double shownAt = 0;
        double endsAt = 0;
        bool ended = false;  // a full-screen advert that has run its length
    };
    const std::vector<ScreenItem>& screen() const { return screen_; }
    const ScreenItem* fullScreenItem() const;
    const HouseAd& houseAd(int creative) const;

    // ---- For the network interfaces ----

    void record(std::string_view network, std::string_view kind, std::string_view event,
                std::string_view id, std::string_view detail = {});
    // Runs `fire` in the frame loop once `delay` seconds of unscaled time have passed
    // (twice in a row with duplicateCallbacks).
    void schedule(double delay, std::function<void()> fire);
    // Why a load of `id` asked for now fails ("No fill", no network), or nothing.
    std::optional<std::string> loadFailure(std::string_view id) const;
    bool noFillMatches(std::string_view id) const;

    uint64_t newKey() { return ++lastKey_; }
    int nextCreative();
    // Banners: shown while loaded and not hidden. `onClick` runs when the player clicks it.
    void showBanner(uint64_t key, std::string label, std::string position, int creative,
                    std::function<void()> onClick);
    void removeFromScreen(uint64_t key);

    struct FullScreenAd {
        std::string label;
        bool rewarded = false;
        int creative = 0;
        std::function<void()> onEnd;              // at its end, while still shown
        std::function<void()> onClick;            // the player clicked it
        std::function<void(bool ended)> onClose;  // closed by the player or by itself
    };
    // False (nothing shown) while another full-screen advert is on screen.
    bool openFullScreen(FullScreenAd ad);
    bool fullScreenShown() const { return fullScreenItem() != nullptr; }

    // The Admob-like network has been asked to initialise.
    bool admobInitialized = false;

    // Frame loop: ends full-screen adverts that have run their length, then delivers due
    // callbacks.
    void tick();

    void onDestroy() override;

  private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fire;
    };
    void closeFullScreen(bool byPlayer);
    void loadSettings(const std::filesystem::path& file);
    double now() const;

    std::vector<JournalEntry> journal_;
    std::vector<Pending> pending_;
    std::vector<ScreenItem> screen_;
    std::vector<std::pair<uint64_t, std::function<void()>>> bannerClicks_;
    std::optional<FullScreenAd> fullScreen_;  // the one full-screen item's behaviour
    uint64_t lastKey_ = 0;
    uint64_t order_ = 0;
    int creatives_ = 0;
};

}  // namespace engine
