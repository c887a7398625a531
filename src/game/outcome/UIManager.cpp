/*
 * Turns enemy rewards into level points and a stored balance, and turns the end of a level into
 * dialogs, saved progress and a scene change. Rewards add to currentPoints; the one that reaches
 * pointsToWin starts a chain of named invokes: PlayerVictory, then WinDelay, which calls
 * GameOverUI(true). A defeat enters through GameOverUI(false) or timeover. Rewards and outcomes
 * need GameManager::instance to be set. The world's time scale and listener volume are shared
 * state that pausing and the endings change and awake resets.
 */
#include "game/outcome/UIManager.h"

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/SoundHandler.h"
#include "game/outcome/SessionRecord.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr float kVoiceOverDelay = 1.0f;
constexpr float kVictoryDelay = 1.0f;
constexpr float kWinDialogDelay = 4.0f;
constexpr float kExtraEnemyDelay = 7.0f;

// An unset reference is skipped, so a scene need not wire every dialog.
void show(const UIManager::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void UIManager::describe(engine::TypeBuilder<UIManager>& t) {
    MM_FIELDS(t, currentPoints, mode, iscomplete, gainedPTS, freemodePTS, totalPTS, scorePopUp,
              totalcoins, PauseDialouge, LoadingDialouge, WinDialouge, LoseDialouge, Next,
              victoryImg, levelcompletehurdle, hidecanvas, missile);
    // The invoke calls below name some of these operations by string, so renaming such a method
    // means changing its literal too.
    MM_OPS(t, Pause, Resume, Restart, Menu, NextLevel, AddToReward, AddToVehicleReward,
           ShowLevelPoints, PlayerVictory, WinDelay, WinAnimationDelay, LoseDelay, LoseTimeDelay,
           timeover, GameOverUI, UnlockLevel, MissileLaunch, VoiceOverSOunds);
    t.shared("instance", instance);
    MM_ROUTINES(t, Loading, SpawnEnemy);
}

void UIManager::awake() {
    instance = this;
    // Pausing and the endings can leave the time scale or the listener volume at 0, so a newly
    // loaded scene starts by putting both back to 1.
    world().time().setTimeScale(1);
    world().setListenerVolume(1);
}

void UIManager::start() {
    // Read once; NextLevel and UnlockLevel later pick their preference keys from this cached
    // number.
    mode = world().prefs().getInt(keys::kMode);
}

void UIManager::update() {
    engine::Input& input = world().input();
    // Repeated on every update, so a cursor hidden or locked elsewhere is released again.
    input.setCursorVisible(true);
    input.setCursorLocked(false);
}

void UIManager::setHoming(bool homing) {
    for (const ObjectRef& holder : missile) {
        if (!holder) continue;
        // One holder may carry several launchers, and all of them are switched together.
        for (auto* launcher : holder->getComponents<engine::WeaponLauncher>())
            launcher->homing = homing;
    }
}

void UIManager::Pause() {
    world().setListenerVolume(0);
    show(PauseDialouge, true);
    world().time().setTimeScale(0);
    setHoming(false);
    world().setListenerVolume(0);
    // The ad is requested last, when sound, time and homing are already stopped.
    ads::callInterstitial();
}

void UIManager::Resume() {
    world().setListenerVolume(1);
    show(PauseDialouge, false);
    setHoming(true);
    world().time().setTimeScale(1);
    world().setListenerVolume(1);
}

void UIManager::leaveTo(const char* sceneName) {
    startRoutine(Loading(sceneName));
}
void UIManager::Restart() {
    leaveTo(scenes::kGamePlay);
}
void UIManager::Menu() {
    leaveTo(scenes::kMainMenu);
}

void UIManager::NextLevel() {
    // This has to follow the win handling, because unlockLevelOnWin only unlocks while the current
    // level equals the highest one. With both at 4, the win raises the highest to 5, then this
    // raises the current to 5, ready for the next win.
    advanceCurrentLevel(world().prefs(), mode);
    leaveTo(scenes::kGamePlay);
}

void UIManager::reward(int enemyPoints, bool voiceOver, bool replaceEnemy) {
    if (voiceOver) invoke("VoiceOverSOunds", kVoiceOverDelay);
    if (scorePopUp) {
        scorePopUp->text = "+ " + std::to_string(enemyPoints);
        scorePopUp->gameObject().setActive(true);
    }
    // SetTotalGolds adds to the stored balance, so each reward is credited at once and stays
    // credited even if the level is then lost.
    playerPreferenceManagerScript::instance->SetTotalGolds(enemyPoints);
    if (replaceEnemy) GameManager::instance->SpawnEnemy();
    // Saturating keeps a huge score at the int maximum; wrapping to a negative number would drop
    // it below the target.
    currentPoints = engine::mathf::addSaturating(currentPoints, enemyPoints);
    ShowLevelPoints();
    // With a target of 100 and 90 points, a reward of 20 gives 110 and schedules the victory.
    // Another 20 gives 130, but the flag keeps the chain from starting twice.
    if (currentPoints >= GameManager::instance->levelStats->pointsToWin && !victoryScheduled_) {
        victoryScheduled_ = true;
        for (const ObjectRef& part : hidecanvas) show(part, false);
        show(levelcompletehurdle, true);
        invoke("PlayerVictory", kVictoryDelay);
    }
}

void UIManager::AddToReward(int enemyPoints, bool enemy) {
    reward(enemyPoints, true, enemy);
}

void UIManager::AddToVehicleReward(int enemyPoints) {
    reward(enemyPoints, false, false);
}

// Both score labels show the same number, and the target is read from levelStats at each call.
void UIManager::ShowLevelPoints() {
    const std::string points = std::to_string(currentPoints);
    if (gainedPTS) gainedPTS->text = points;
    if (freemodePTS) freemodePTS->text = points;
    if (totalPTS) totalPTS->text = std::to_string(GameManager::instance->levelStats->pointsToWin);
}

// The win dialog comes 5 seconds after the deciding reward: kVictoryDelay of 1 second, then
// kWinDialogDelay of 4.
void UIManager::PlayerVictory() {
    world().setListenerVolume(0);
    show(victoryImg, true);
    invoke("WinDelay", kWinDialogDelay);
}

// Sets iscomplete before opening the result; WinAnimationDelay opens the same result without
// touching that flag.
void UIManager::WinDelay() {
    iscomplete = true;
    GameOverUI(true);
}

void UIManager::WinAnimationDelay() {
    GameOverUI(true);
}
void UIManager::LoseDelay() {
    GameOverUI(false);
}
void UIManager::LoseTimeDelay() {
    timeover();
}

// Recorded as "timeout", distinct from the "lost" of GameOverUI(false), though both open
// LoseDialouge.
void UIManager::timeover() {
    show(GameManager::instance->levelfailedsound, true);
    show(LoseDialouge, true);
    SessionRecord::of(world()).reach("timeout");
    world().time().setTimeScale(0);
    ads::callInterstitial();
}

void UIManager::GameOverUI(bool result) {
    world().setListenerVolume(0);
    GameManager& session = *GameManager::instance;
    engine::PrefStore& prefs = world().prefs();
    if (result) {
        show(session.levelcompletesound, true);
        show(WinDialouge, true);
        SessionRecord::of(world()).reach("won");
        if (totalcoins) {
            totalcoins->text =
                std::to_string(playerPreferenceManagerScript::instance->GetTotalGolds());
        }
        // Adds the level's points to a stored total separate from the balance that reward()
        // credits, and does so only on a win.
        playerPreferenceManagerScript::addToTotal(prefs, keys::kLevelPoints, currentPoints);
        // With kLastLevelIndex at 49, a levelNo of 48 still goes to UnlockLevel, while 49 does
        // not.
        if (session.levelNo > kLastLevelIndex - 1) {
            for (const char* key : {keys::kCurrentLevel, keys::kCurrentLevelTankMode,
                                    keys::kCurrentLevelAir, keys::kCurrentLevelAdvanced}) {
                if (prefs.getInt(key) == kLastLevelIndex) show(Next, false);
            }
        } else {
            UnlockLevel();
        }
        engine::Analytics::of(world()).progressionEvent(
            std::string(engine::ProgressionStatus::kStart),
            "Level " + std::to_string(session.levelNo) + " Won");
        setHoming(false);
        ads::callInterstitial();
    } else {
        world().setListenerVolume(0);
        show(LoseDialouge, true);
        show(session.levelfailedsound, true);
        SessionRecord::of(world()).reach("lost");
        setHoming(false);
        world().time().setTimeScale(0);
        ads::callInterstitial();
    }
}

void UIManager::UnlockLevel() {
    // The last level has nothing after it; the outcome flow checks that before calling.
    unlockLevelOnWin(world().prefs(), mode, 0);
}

// The name is taken by value so that the coroutine frame owns its copy while the load is awaited.
engine::Routine UIManager::Loading(std::string sceneName) {
    show(LoadingDialouge, true);
    auto load = world().scenes().loadAsync(sceneName);
    if (!load) co_return;
    co_await load;
}

void UIManager::MissileLaunch(bool launch) {
    setHoming(launch);
}

void UIManager::VoiceOverSOunds() {
    if (SoundHandler* voice = SoundHandler::instance.get()) voice->PlayVoiceOverSound();
}

engine::Routine UIManager::SpawnEnemy(int value) {
    co_await engine::WaitForSeconds{kExtraEnemyDelay};
    GameManager& session = *GameManager::instance;
    // Compared after the 7-second wait, so the decision uses the numbers of that moment, not those
    // at the call.
    if (session.num < session.alwaysActiveEnemies) {
        session.spOnce = false;
        session.SpawnEnemyOnce(value);
    }
}

}  // namespace game
