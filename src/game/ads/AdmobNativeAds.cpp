/*
 * Loads one native ad and copies its texts and pictures into the game's own widgets. start makes
 * sure Admob is initialised and requests the ad; the loaded callback stores it and raises
 * nativeLoaded; the next update lowers that flag, fills the widgets and shows the panel. adNative
 * and nativeLoaded are the hand-over between the callback and the frame step.
 */
#include "game/ads/AdmobNativeAds.h"

#include "game/ads/AdmobIds.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game {

namespace admob = engine::admob;

void AdmobNativeAds::describe(engine::TypeBuilder<AdmobNativeAds>& t) {
    MM_FIELDS(t, adNative, nativeLoaded, idNative, adNativePanel, adHeadline, adIcon, adChoices,
              adAdvertiser, adCallToAction);
    MM_OPS(t, RequestNativeAd, AdRequestBuild, HandleOnUnifiedNativeAdLoaded, DestroyNativeAd,
           HideNativeAd, OpenScene);
}

void AdmobNativeAds::awake() {
    HideNativeAd();
}

void AdmobNativeAds::start() {
    // Without a manager Admob counts as not initialised: the panel asks for it itself.
    const AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get();
    // The request below goes out straight after this call, as no completion callback is passed.
    if (!manager || !manager->isAdmobInitialized) admob::initialize(world(), *this, nullptr);
    RequestNativeAd();
}

void AdmobNativeAds::RequestNativeAd() {
    // The loader is held in a member, so it outlives this call while the ad is still on its way.
    loader_ = admob::AdLoader::create(world(), trimmedId(idNative));
    loader_->forUnifiedNativeAd();
    // The listener has to be in place before loadAd, or an early answer would find nobody to
    // receive it.
    loader_->onUnifiedNativeAdLoaded.add(
        *this, "HandleOnUnifiedNativeAdLoaded",
        [this](std::shared_ptr<admob::UnifiedNativeAd> ad) { HandleOnUnifiedNativeAdLoaded(ad); });
    loader_->loadAd(AdRequestBuild());
}

admob::AdRequest AdmobNativeAds::AdRequestBuild() {
    return {};
}

void AdmobNativeAds::HandleOnUnifiedNativeAdLoaded(std::shared_ptr<admob::UnifiedNativeAd> ad) {
    adNative = std::move(ad);
    nativeLoaded = true;
}

void AdmobNativeAds::update() {
    if (!nativeLoaded) return;
    // Lowered before the null check, so one callback leads to one pass, even when it delivered no
    // ad.
    nativeLoaded = false;
    if (!adNative) return;
    const admob::UnifiedNativeAd& ad = *adNative;
    // A widget left unassigned is skipped here and again at registration, so a layout may omit
    // parts.
    if (adIcon) adIcon->texture = ad.getIconTexture();
    if (adChoices) adChoices->texture = ad.getAdChoicesLogoTexture();
    if (adHeadline) adHeadline->text = ad.getHeadlineText();
    if (adAdvertiser) adAdvertiser->text = ad.getAdvertiserText();
    if (adCallToAction) adCallToAction->text = ad.getCallToActionText();
    if (adIcon) adNative->registerIconImageGameObject(adIcon->gameObject());
    if (adChoices) adNative->registerAdChoicesLogoGameObject(adChoices->gameObject());
    if (adHeadline) adNative->registerHeadlineTextGameObject(adHeadline->gameObject());
    if (adCallToAction) adNative->registerCallToActionGameObject(adCallToAction->gameObject());
    if (adAdvertiser) adNative->registerAdvertiserTextGameObject(adAdvertiser->gameObject());
    // Shown last, so the player does not see the placeholders before the ad's content is in.
    if (adNativePanel) adNativePanel->setActive(true);
}

// Puts placeholder content back into the widgets; hiding the panel is a separate step,
// HideNativeAd.
void AdmobNativeAds::DestroyNativeAd() {
    if (adIcon) adIcon->texture.clear();
    if (adChoices) adChoices->texture.clear();
    if (adHeadline) adHeadline->text = "Headline";
    if (adAdvertiser) adAdvertiser->text = "Advertiser here";
    if (adCallToAction) adCallToAction->text = "Click Event";
}

void AdmobNativeAds::HideNativeAd() {
    if (adNativePanel) adNativePanel->setActive(false);
}

void AdmobNativeAds::OpenScene(int sceneIndex) {
    world().scenes().load(sceneIndex);
}

}  // namespace game
