/*
 * Makes the game's component types known to the engine's registry and connects the game's rules to
 * the platform's projectiles. Control runs straight through one function: platform types first,
 * then the game's types in batches, then two projectile hooks, and the event console last. The
 * batches go through a small template that asks the registry for each type and drops the answer,
 * so what counts is the asking. After that the hooks do the lasting work, carrying hits from
 * platform code back into the running session.
 */
#include "game/GameTypes.h"

#include "game/ads/AdmobAds.h"
#include "game/ads/AdmobAdsMultiple.h"
#include "game/ads/AdmobNativeAds.h"
#include "game/ads/AdmobRewardedInterstitial.h"
#include "game/ads/AdmobVantaAds.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/ads/AdsLab.h"
#include "game/ads/VantaAds.h"
#include "game/ads/WatchVideoHelper.h"
#include "game/ads/WatchVideoPlaceholders.h"
#include "game/ads/WatchVideoStandAlone.h"
#include "game/enemies/CarDamageAi.h"
#include "game/enemies/CarDamageNew.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/DamageManager_Car.h"
#include "game/enemies/DamageManager_Robot.h"
#include "game/enemies/DamageManager_TrafficCar.h"
#include "game/enemies/DestroyBlastEnemies.h"
#include "game/enemies/EnemyCarAI.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyMissileObject.h"
#include "game/enemies/EnemyMissileObject_1.h"
#include "game/enemies/EnemyRobotMover.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/enemies/MuscleCarHealthFunctionality.h"
#include "game/enemies/ProjectileHitRule.h"
#include "game/enemies/Waypoint.h"
#include "game/events/EventConsole.h"
#include "game/events/EventManagerVanta_Parameters.h"
#include "game/events/OtherTestListener.h"
#include "game/forms/BullController.h"
#include "game/forms/CamStats.h"
#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/CharacterAnimation.h"
#include "game/forms/DestroyAfterSpecificTime.h"
#include "game/forms/DestroyDelayed.h"
#include "game/forms/DinoController.h"
#include "game/forms/DisableMouseEditorRFPS.h"
#include "game/forms/DragonFlightModel.h"
#include "game/forms/DragonFlyController.h"
#include "game/forms/DragonSound.h"
#include "game/forms/DrawGizmos.h"
#include "game/forms/HangarSelector.h"
#include "game/forms/HeliController.h"
#include "game/forms/HeliPropeller.h"
#include "game/forms/HeliSounds.h"
#include "game/forms/HoldButtonRelay.h"
#include "game/forms/JetFunctions.h"
#include "game/forms/LaserDestroyer.h"
#include "game/forms/MagnitudeCollission.h"
#include "game/forms/MiniDragonControlPanel.h"
#include "game/forms/MiniDragonController.h"
#include "game/forms/PlayerEffectControl.h"
#include "game/forms/PunchEffect.h"
#include "game/forms/RobotGuns.h"
#include "game/forms/ShakeObject.h"
#include "game/forms/SmoothSineMovement.h"
#include "game/forms/TankBattleFunctions.h"
#include "game/forms/TankTracksRotator.h"
#include "game/forms/TigerController.h"
#include "game/forms/TurtleAttack.h"
#include "game/forms/WaterMover.h"
#include "game/forms/WeatherFeels.h"
#include "game/forms/noscontroller.h"
#include "game/menus/BlinkEffect.h"
#include "game/menus/ButtonEffect.h"
#include "game/menus/Change_SpriteImage.h"
#include "game/menus/CharacterBtns.h"
#include "game/menus/ConsentScript.h"
#include "game/menus/DailyRewardUI.h"
#include "game/menus/DailyRewards.h"
#include "game/menus/DailyRewardsInterface.h"
#include "game/menus/DisableObject.h"
#include "game/menus/Hide_Minimap_Item.h"
#include "game/menus/IgnoreAudioListener.h"
#include "game/menus/LevelPageLabel.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuRotator.h"
#include "game/menus/MenuSoundToggle.h"
#include "game/menus/MianmenuUimanager.h"
#include "game/menus/OnDisableIcon.h"
#include "game/menus/RateUsHelper.h"
#include "game/menus/SfxCheck.h"
#include "game/menus/ShowPanel.h"
#include "game/menus/SoundHandler.h"
#include "game/menus/SpriteChanger.h"
#include "game/menus/StartNextScene.h"
#include "game/menus/TaskSelection.h"
#include "game/menus/UI_SlideIn.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/jellyeffect.h"
#include "game/menus/jellyeffect_mode.h"
#include "game/menus/oneneblecomplete.h"
#include "game/outcome/CounnterEffect.h"
#include "game/outcome/LevelUp.h"
#include "game/outcome/RewardClaimCanvas.h"
#include "game/outcome/UIManager.h"
#include "game/outcome/levelcompleteenemyhide.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/Checkpoint.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "game/session/ObjectSpawner.h"
#include "game/session/OnEnablerobottransform.h"
#include "game/session/OutOfPlay.h"
#include "game/session/SpawnLocation.h"
#include "game/session/TimerUI.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsPanel.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Registry.h"
#include "platform/packages/EffectProjectile.h"
#include "platform/packages/Projectile.h"

namespace game {

// Expands to one typeOf call per listed type, from left to right: touch<A, B> calls typeOf<A>()
// and then typeOf<B>(). The results are discarded. Types are matched at compile time, so a
// misspelt or undeclared name stops the build instead of failing at run time.
template <class... T>
static void touch(engine::Registry& registry) {
    (registry.typeOf<T>(), ...);
}

// The single place where the game's types are listed. A new component needs its header included
// above and its name in one of the lists below; the include alone does not make the registry see
// it.
void registerGameTypes() {
    engine::registerPlatformTypes();
    // WaypointManagers has no header named after it, so its declaration comes in through another
    // include; keep that in mind when trimming the list above.
    touch<AdmobVantaAds_Multiple, EventManagerVanta_Parameters, OtherTestListener,
          IgnoreAudioListener, SoundHandler, StartNextScene, CounnterEffect, LevelUp,
          RewardClaimCanvas, UIManager, playerPreferenceManagerScript, GameManager, LevelStats,
          ObjectSpawner, SpawnLocation, TimerUI, EnemyRobotShooter, EnemyFireGroundedRobot,
          EnemyRobotMover, Waypoint, WaypointManagers, DestroyBlastEnemies, EnemyCarAI, CarDamageAi,
          CarDamageNew, MuscleCarHealthFunctionality, OutOfPlay, Checkpoint, levelcompleteenemyhide,
          DamageManager, DamageManager_TrafficCar, DamageManager_Robot, DamageManager_Car,
          EnemyMissileObject, EnemyMissileObject_1, CameraSmoothFollow, CamStats, ShakeObject,
          SmoothSineMovement, WaterMover, WeatherFeels, DestroyAfterSpecificTime, DestroyDelayed,
          DrawGizmos, DisableMouseEditorRFPS>(engine::Registry::instance());
    // Each call uses the same registry instance, so the split into batches gives the same set of
    // types as one long list would.
    touch<OnEnablerobottransform, CharacterBtns>(engine::Registry::instance());
    touch<HeliController, HeliPropeller, HeliSounds, JetFunctions, TankBattleFunctions,
          TankTracksRotator, LaserDestroyer, HangarSelector>(engine::Registry::instance());
    // The walking forms' builders attach every type in this batch. Their camera parts,
    // CameraSmoothFollow and CamStats, are in the first batch instead.
    touch<PlayerEffectControl, TigerController, DinoController, BullController, PunchEffect,
          RobotGuns, CharacterAnimation>(engine::Registry::instance());
    touch<MiniDragonController, MiniDragonControlPanel, DragonFlightModel, DragonFlyController,
          DragonSound, TurtleAttack, HoldButtonRelay>(engine::Registry::instance());
    touch<MagnitudeCollission, noscontroller>(engine::Registry::instance());
    // WatchVideoAdmob, WatchVideoVanta and AdmobRewarded also lack headers of their own name and
    // depend on another include.
    touch<WatchVideoHelper, WatchVideoStandAlone, WatchVideoAdmob, WatchVideoVanta, AdmobRewarded,
          AdmobVantaAds, AdmobAdsMultiple, AdmobAds, VantaAds, AdmobNativeAds,
          AdmobRewardedInterstitial, AdsLab>(engine::Registry::instance());
    touch<ConsentScript, RateUsHelper, oneneblecomplete, SfxCheck, UI_SlideIn, jellyeffect,
          jellyeffect_mode, ButtonEffect, SpriteChanger, DisableObject, OnDisableIcon,
          Hide_Minimap_Item, Change_SpriteImage, BlinkEffect, DailyRewards, DailyRewardsInterface,
          DailyRewardUI>(engine::Registry::instance());
    touch<Settings, SettingsPanel>(engine::Registry::instance());
    // Plain includes are not enough for menu types either: a type dropped from here is no longer
    // touched by this function, even though the code still compiles.
    touch<MianmenuUimanager, MainMenu, MainMenuRotator, LevelSelection, TaskSelection,
          VehicleSelection, ShowPanel, MenuSoundToggle, LevelPageLabel>(
        engine::Registry::instance());
    // Set on the class and not on a single shot, so the platform's Projectile can apply the game's
    // rule without including any game header.
    engine::Projectile::setHitRule(&projectileHitRule);
    // The platform side knows only a function taking a damage figure; this lambda turns it into a
    // loss of player health. It captures nothing, so it holds no pointer to a session that may be
    // gone by the time a shot lands.
    engine::EffectProjectile::setPlayerHitHook([](float damage) {
        // The session is looked up anew at each hit. With one running, a hit of 10 becomes
        // ReducePlayerHealth(10); with none, as in a scene without a GameManager, the hit is
        // dropped.
        if (GameManager* session = GameManager::instance.get()) session->ReducePlayerHealth(damage);
    });
    // The console is not in the type lists above and is set up by its own function, after the
    // types and hooks are in place.
    registerEventConsole();
}

}  // namespace game
