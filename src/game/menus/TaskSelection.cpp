/*
 * Opens the pressed level by storing the choice in the preferences and then loading a scene in the
 * Loading routine. The preferences are written before the routine starts, since the level scene
 * takes its level from them. While IsLoading is set, update passes the progress of the shared
 * asyncLevelLoad to the loading image every frame.
 */
#include "game/menus/TaskSelection.h"

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/MenuHelpers.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game {

void TaskSelection::describe(engine::TypeBuilder<TaskSelection>& t) {
    MM_FIELDS(t, LevelButtons, AudioPlayer, ClickSound, LoadingDialog, LoadingImage, IsLoading,
              LevelsUnlocked);
    // The running load's progress, 0..1; -1 before a load starts.
    t.readOnly<float>("asyncLevelLoad",
                      [](const TaskSelection& s) { return menu::loadProgress(s.asyncLevelLoad); });
    MM_OPS(t, TaskButtonPress, BackButtonMain, PlayClickSound);
    MM_ROUTINES(t, Loading);
}

void TaskSelection::awake() {
    LevelsUnlocked = world().prefs().getInt(keys::kUnlockedLevels);
    // LevelsUnlocked is the highest open index, not a count: a stored 2 makes buttons 0, 1 and 2
    // pressable. The second test ends the loop when there are fewer buttons than open levels.
    for (int i = 0; i <= LevelsUnlocked && i < static_cast<int>(LevelButtons.size()); ++i) {
        menu::setInteractable(LevelButtons[static_cast<size_t>(i)], true);
    }
}

void TaskSelection::TaskButtonPress(int i) {
    engine::PrefStore& prefs = world().prefs();
    prefs.setInt(keys::kSelectedLevel, i);
    // The level scene starts the mode's current level, so an unlocked task becomes the
    // classic current level; otherwise the pressed task would not be the one played.
    if (i >= 0 && i <= LevelsUnlocked && i < kLevelsPerMode) {
        prefs.setInt(keys::kMode, static_cast<int>(Mode::Classic));
        prefs.setInt(keys::kCurrentLevel, i);
    }
    startRoutine("Loading", std::string(scenes::kGameplay));
    IsLoading = true;
    ads::callInterstitial();
    PlayClickSound();
}

void TaskSelection::BackButtonMain() {
    // IsLoading is left alone, so going back to the menu does not by itself start the progress
    // updates.
    startRoutine("Loading", std::string(scenes::kMainMenu));
    PlayClickSound();
}

void TaskSelection::PlayClickSound() {
    if (AudioPlayer) AudioPlayer->playOneShot(ClickSound);
}

engine::Routine TaskSelection::Loading(std::string LevelName) {
    // Held in the member, not in a local, so that update can follow the load while this routine
    // waits.
    asyncLevelLoad = menu::loadBehind(world(), LoadingDialog, LevelName);
    if (asyncLevelLoad) co_await asyncLevelLoad;
}

void TaskSelection::update() {
    if (IsLoading) menu::showProgress(LoadingImage, asyncLevelLoad);
}

}  // namespace game
