/*
 * Turns the title screen's buttons into scene loads, links and a quit question. PlayButton and
 * CarShop start the Loading routine, which raises IsLoading and keeps the load handle; update
 * polls that handle each frame to move the bar. The exit operations swap the button panel and the
 * dialog, so one replaces the other.
 */
#include "game/menus/MainMenu.h"

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/LinkNames.h"
#include "game/menus/MenuHelpers.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/World.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/Links.h"
#include "platform/ui/Image.h"

namespace game {

using menu::show;

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
    MM_FIELDS(t, LoadingDailog, SFXPlayer, ClickSound, LoadingImage, IsLoading, ExitDialog,
              AllButtons);
    // The running load's progress, 0..1; -1 before a load starts.
    t.readOnly<float>("asyncLevelLoad",
                      [](const MainMenu& m) { return menu::loadProgress(m.asyncLevelLoad); });
    MM_OPS(t, PlayButton, CarShop, MoreGamesButton, RateUsButton, OnPressExit, OnExitNo, OnExitYes,
           PlayClickSound);
    MM_ROUTINES(t, Loading);
}

void MainMenu::awake() {
    ads::callBanner();
}

void MainMenu::start() {
    world().time().setTimeScale(1);
}

void MainMenu::update() {
    if (IsLoading) menu::showProgress(LoadingImage, asyncLevelLoad);
}

// IsLoading is raised before the handle exists; if the loader returns null, showProgress keeps the
// bar at its present fill and the routine ends.
engine::Routine MainMenu::Loading(std::string sceneName) {
    IsLoading = true;
    asyncLevelLoad = menu::loadBehind(world(), LoadingDailog, sceneName);
    if (asyncLevelLoad) co_await asyncLevelLoad;
}

// The load is started before the advert is requested, so it does not wait for it.
void MainMenu::PlayButton() {
    startRoutine("Loading", std::string(scenes::kLevelSelection));
    ads::callInterstitial();
}

void MainMenu::CarShop() {
    startRoutine("Loading", std::string(scenes::kCarShop));
}

void MainMenu::MoreGamesButton() {
    engine::Links& links = engine::Links::of(world());
    links.openURL(links.address(links::kDeveloperPage));
}

void MainMenu::RateUsButton() {
    engine::Links::of(world()).openURL(engine::storePageUrl());
}

// Plays on the source set in SFXPlayer, unlike menu::playClick, which looks for one on the
// component's own object.
void MainMenu::click() {
    if (SFXPlayer) SFXPlayer->playOneShot(ClickSound);
}

void MainMenu::OnPressExit() {
    show(AllButtons, false);
    show(ExitDialog, true);
    click();
}

void MainMenu::OnExitNo() {
    show(ExitDialog, false);
    show(AllButtons, true);
    click();
}

void MainMenu::OnExitYes() {
    engine::Application::Quit(world());
}

// Bound to buttons that play their own sound.
void MainMenu::PlayClickSound() {}

}  // namespace game
