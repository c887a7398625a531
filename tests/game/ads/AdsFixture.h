#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetworkSimulator.h"

// A world with the simulated networks and the ad layer's components, configured before their
// creation step as an editor would, driven by the virtual clock (1/60 s frames).
namespace ads_test {

// Three units of each Admob kind ("b0".., "i0".., "r0.."), `delay` seconds apart, and the
// Vanta placements "vi" and "vr" of the game "game".
inline void configure(game::AdmobAdsIds_Multiple& admob, float delay = 0.5f) {
    using game::AdsPriceType;
    const AdsPriceType tiers[] = {AdsPriceType::High, AdsPriceType::Medium,
                                  AdsPriceType::AllPrices};
    admob.bannerAds.initDelay = admob.interStitialAds.initDelay = admob.rewardedVideoAds.initDelay =
        delay;
    for (int i = 0; i < 3; ++i) {
        game::Dec_AdmobBannerIds b;
        b.bannerId = " b" + std::to_string(i) + " ";  // ids are trimmed before use
        b.adPriceType = tiers[i];
        admob.bannerAds.bannerIds.push_back(b);
        game::Dec_AdmobInterstialIds in;
        in.interstialId = "i" + std::to_string(i);
        in.adPriceType = tiers[i];
        admob.interStitialAds.interstitialIds.push_back(in);
        game::Dec_AdmobRewardedIds r;
        r.rewardedId = "r" + std::to_string(i);
        r.adPriceType = tiers[i];
        admob.rewardedVideoAds.rewardedIds.push_back(r);
    }
}
inline void configure(game::VantaAdsIds& vanta) {
    vanta.vantaGameId = "game";
    vanta.vantaInterstitial_Id_Android = "vi";
    vanta.vantaRewarded_Id_Android = "vr";
}

class AdsWorld {
  public:
    engine::World world;
    engine::AdNetworkSimulator& net = engine::AdNetworkSimulator::of(world);
    engine::LogCapture log;

    AdsWorld() { game::registerGameTypes(); }

    // A component on a new object, set up by `setup` before its creation step runs.
    template <class T>
    T& add(const std::string& name, const std::function<void(T&)>& setup = {}) {
        engine::GameObject& o = world.createObject(name);
        o.setActive(false);
        T& c = o.addComponent<T>();
        if (setup) setup(c);
        o.setActive(true);
        return c;
    }

    // The main manager with three units of each kind and diagnostics on.
    game::AdmobVantaAds_Multiple& manager(
        const std::function<void(game::AdmobVantaAds_Multiple&)>& more = {}) {
        return add<game::AdmobVantaAds_Multiple>("AdManager", [&](auto& m) {
            configure(m.admobAds);
            configure(m.vantaAds);
            m.useToastTestMode = true;
            if (more) more(m);
        });
    }

    double now() const { return world.time().unscaledTimePrecise(); }
    void seconds(double s) { world.advanceSeconds(s); }
    void frames(int n) { world.advanceFrames(n); }

    // Journal entries of the given kinds since `since`, as "1.500 banner load b0", with times
    // relative to `since`.
    std::vector<std::string> journal(std::initializer_list<std::string_view> kinds,
                                     double since = 0) const {
        std::vector<std::string> out;
        for (const auto& e : net.journal()) {
            if (e.time < since - 1e-9) continue;
            bool wanted = kinds.size() == 0;
            for (std::string_view k : kinds) wanted = wanted || e.kind == k;
            if (!wanted) continue;
            char t[32];
            std::snprintf(t, sizeof t, "%.3f", e.time - since);
            out.push_back(std::string(t) + " " + e.kind + " " + e.event +
                          (e.id.empty() ? "" : " " + e.id));
        }
        return out;
    }
    // Journal events "kind event id" since `since`, without times.
    std::vector<std::string> events(std::initializer_list<std::string_view> kinds,
                                    double since = 0) const {
        std::vector<std::string> out;
        for (const std::string& line : journal(kinds, since)) {
            out.push_back(line.substr(line.find(' ') + 1));
        }
        return out;
    }
    // Toasts shown since the capture began (or was cleared), in order.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& r : log.records()) {
            if (r.tag == "ToastHelper") out.push_back(r.message);
        }
        return out;
    }
    int toastCount(std::string_view text) const {
        int n = 0;
        for (const std::string& t : toasts()) n += t == text;
        return n;
    }
};

}  // namespace ads_test
