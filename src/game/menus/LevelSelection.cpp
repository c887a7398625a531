/*
 * Runs a level list whose lasting state sits in the preference store. The unlock operations read a
 * mode's highest unlocked index and current level and set the buttons, labels and marks from them;
 * SelectLevel writes the pick back; the play operations start a routine that loads a scene. Each
 * routine keeps its load handle in a member, which fixedUpdate polls to fill the bar. Level
 * numbers arrive counted from 1 but are stored and indexed from 0. A pick is filed under the
 * stored mode, so that mode has to be written before SelectLevel runs.
 */
#include "game/menus/LevelSelection.h"

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/MenuHelpers.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

using menu::show;

void LevelSelection::describe(engine::TypeBuilder<LevelSelection>& t) {
    MM_FIELDS(t, levelBtns, BtnText, BtnHover, BtnCurrent, Selectbtn, levelbags, bagindex, leftbtn,
              unlocklevels, unlocklevels_Companion, unlocklevels_advanced, mode, ClickSound,
              ClickSound_2, myAudio, LoadingDailog, LoadingDailog_freemode, LoadingFiller,
              LoadingFiller_freemode);
    // The running loads' progress, 0..1; -1 before a load starts.
    t.readOnly<float>("asyncLevelLoad",
                      [](const LevelSelection& l) { return menu::loadProgress(l.asyncLevelLoad); });
    t.readOnly<float>("asyncLevelLoad_freemode", [](const LevelSelection& l) {
        return menu::loadProgress(l.asyncLevelLoad_freemode);
    });
    MM_OPS(t, UnlockLevels, UnlockLevels_TankMode, UnlockLevels_Air, UnlockLevels_Advanced,
           SelectLevel, PlayLevel, FreeMode, Left, Right, levelbagbox, BackToMenu, PlayClickSound);
    MM_ROUTINES(t, Loading, Loading_FreeMode);
}

void LevelSelection::awake() {
    instance = this;
}

// Leaves the level buttons untouched: which of them can be pressed is settled when one of the
// unlock operations runs. The play button stays hidden until SelectLevel shows it.
void LevelSelection::start() {
    mode = world().prefs().getInt(keys::kMode);
    levelbagbox();
    show(Selectbtn, false);
    world().time().setTimeScale(1);
}

// Locks everything first, then opens indices 0 to unlocked inclusive: a stored 0 gives one
// playable level, a stored 4 gives five. A value past the end stops at the last button, and a
// negative one opens none. The keys are dereferenced without a test, so listMode must be a mode
// that has both.
void LevelSelection::refresh(int listMode, int& field) {
    for (const ObjectRef& button : levelBtns) menu::setInteractable(button, false);
    menu::showAll(BtnText, false);
    const engine::PrefStore& prefs = world().prefs();
    const int unlocked = prefs.getInt(*unlockedLevelKey(listMode));
    field = unlocked;
    for (int i = 0; i <= unlocked && i < static_cast<int>(levelBtns.size()); ++i) {
        menu::setInteractable(levelBtns[static_cast<size_t>(i)], true);
        if (i < static_cast<int>(BtnText.size())) show(BtnText[static_cast<size_t>(i)], true);
    }
    menu::showAll(BtnCurrent, false);
    const int current = prefs.getInt(*currentLevelKey(listMode));
    // The mark needs an unlocked level with an entry of its own: with unlocked at 4, a current
    // level of 6 shows no mark.
    if (current >= 0 && current <= unlocked && current < static_cast<int>(BtnCurrent.size())) {
        show(BtnCurrent[static_cast<size_t>(current)], true);
    }
}

void LevelSelection::UnlockLevels() {
    refresh(static_cast<int>(Mode::Classic), unlocklevels);
}
void LevelSelection::UnlockLevels_TankMode() {
    refresh(static_cast<int>(Mode::Tank), unlocklevels_Companion);
}
void LevelSelection::UnlockLevels_Air() {
    refresh(static_cast<int>(Mode::Air), unlocklevels_advanced);
}
void LevelSelection::UnlockLevels_Advanced() {
    refresh(static_cast<int>(Mode::Advanced), unlocklevels_advanced);
}

// Only the upper end is checked, so page must not be negative. bagindex changes even when that
// page has no panel.
void LevelSelection::showPage(int page) {
    bagindex = page;
    menu::showAll(levelbags, false);
    if (page < static_cast<int>(levelbags.size())) show(levelbags[static_cast<size_t>(page)], true);
}

void LevelSelection::levelbagbox() {
    menu::showAll(BtnHover, false);
    if (leftbtn) leftbtn->interactable = false;
    showPage(0);
}

void LevelSelection::Left() {
    // On the first page the press is dropped before the sound, so nothing is heard either.
    if (bagindex <= 0) return;
    menu::playClick(*this, ClickSound_2);
    showPage(bagindex - 1);
}

void LevelSelection::Right() {
    // With three pages the last index is 2, and a press there does nothing.
    if (bagindex >= kPages - 1) return;
    menu::playClick(*this, ClickSound_2);
    showPage(bagindex + 1);
    if (leftbtn) leftbtn->interactable = true;
}

// The range check comes first, so a refused number leaves the sound, play button, highlight and
// store as they were. The mode is read again because the menu can store another one after start
// has run.
void LevelSelection::SelectLevel(int levelNo) {
    if (!menu::inRange(levelNo - 1, BtnHover.size(), "LevelSelection", "level")) return;
    menu::playClick(*this, ClickSound);
    mode = world().prefs().getInt(keys::kMode);
    show(Selectbtn, true);
    menu::showAll(BtnHover, false);
    show(BtnHover[static_cast<size_t>(levelNo - 1)], true);
    // Free mode and unknown numbers keep no level.
    if (mode >= static_cast<int>(Mode::Classic) && mode <= static_cast<int>(Mode::Advanced)) {
        // Level 5 is stored as 4, the same counting refresh uses for the mark. The mode test above
        // also guards the dereferenced key.
        world().prefs().setInt(*currentLevelKey(mode), levelNo - 1);
    }
}

// Passes just the scene name; the chosen level is already in the store from SelectLevel.
void LevelSelection::PlayLevel() {
    startRoutine("Loading", std::string(scenes::kGamePlay));
    ads::callInterstitial();
}

// Stores the mode before the load starts, so the new scene cannot read the previous one.
void LevelSelection::FreeMode() {
    world().prefs().setInt(keys::kMode, static_cast<int>(Mode::Free));
    menu::playClick(*this, ClickSound);
    show(LoadingDailog_freemode, true);
    startRoutine("Loading_FreeMode", std::string(scenes::kGamePlay));
    ads::callInterstitial();
}

void LevelSelection::BackToMenu() {
    PlayClickSound();
    startRoutine("Loading", std::string(scenes::kMainMenu));
}

void LevelSelection::PlayClickSound() {
    if (myAudio) myAudio->play();
}

// The name is taken by value because a coroutine can outlive its caller's string. The handle goes
// into the member before the wait, which lets fixedUpdate show progress meanwhile; a null handle
// ends the routine at once.
engine::Routine LevelSelection::Loading(std::string LevelName) {
    asyncLevelLoad = menu::loadBehind(world(), LoadingDailog, LevelName);
    if (asyncLevelLoad) co_await asyncLevelLoad;
}

engine::Routine LevelSelection::Loading_FreeMode(std::string LevelName) {
    asyncLevelLoad_freemode = menu::loadBehind(world(), LoadingDailog_freemode, LevelName);
    if (asyncLevelLoad_freemode) co_await asyncLevelLoad_freemode;
}

// A false result from showProgress means the fill image is missing, not that the load is
// unfinished.
void LevelSelection::fixedUpdate() {
    if (asyncLevelLoad && !menu::showProgress(LoadingFiller, asyncLevelLoad)) {
        engine::log::info("LevelSelection", "Async not loaded!");
        return;
    }
    if (asyncLevelLoad_freemode &&
        !menu::showProgress(LoadingFiller_freemode, asyncLevelLoad_freemode)) {
        engine::log::info("LevelSelection", "Async not loaded!");
    }
}

}  // namespace game
