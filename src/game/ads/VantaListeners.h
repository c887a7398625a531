/*
 * Adapts the three Vanta listener interfaces to a class that offers the matching operations by
 * name. Each override casts itself to Derived and calls the operation directly, so those need not
 * be virtual, and a missing one is a compile error, not a lost event.
 */
#pragma once

#include <string>

#include "platform/sdk/Vanta.h"

namespace game {

// The Vanta network's listener calls, passed on to the operations a Vanta user names after
// them: OnInitializationComplete, OnInitializationFailed, OnVantaAdsAdLoaded,
// OnVantaAdsFailedToLoad, OnVantaAdsShowStart, OnVantaAdsShowClick, OnVantaAdsShowFailure
// and OnVantaAdsShowComplete.
template <class Derived>
class VantaListeners : public engine::vanta::InitializationListener,
                       public engine::vanta::LoadListener,
                       public engine::vanta::ShowListener {
  public:
    void onInitializationComplete() override { self().OnInitializationComplete(); }
    void onInitializationFailed(engine::vanta::InitializationError e,
                                const std::string& m) override {
        // Arguments go on in the order received; an operation may take the text by value, as
        // VantaAds does, and so own a copy.
        self().OnInitializationFailed(e, m);
    }
    void onAdLoaded(const std::string& id) override { self().OnVantaAdsAdLoaded(id); }
    void onAdFailedToLoad(const std::string& id, engine::vanta::LoadError e,
                          const std::string& m) override {
        self().OnVantaAdsFailedToLoad(id, e, m);
    }
    void onShowStart(const std::string& id) override { self().OnVantaAdsShowStart(id); }
    void onShowClick(const std::string& id) override { self().OnVantaAdsShowClick(id); }
    void onShowFailure(const std::string& id, engine::vanta::ShowError e,
                       const std::string& m) override {
        self().OnVantaAdsShowFailure(id, e, m);
    }
    void onShowComplete(const std::string& id, engine::vanta::CompletionState s) override {
        self().OnVantaAdsShowComplete(id, s);
    }

  private:
    // The cast holds only if the object really is a Derived, so a class must pass itself as the
    // argument: VantaAds inherits VantaListeners<VantaAds>.
    Derived& self() { return static_cast<Derived&>(*this); }
};

}  // namespace game
