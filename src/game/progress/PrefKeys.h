#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {
class PrefStore;
}

// The one list of preference keys, scene names and numbering tables of the game. Every
// component reads its keys from here so no key is ever spelled twice.
namespace game {

namespace keys {

// Menu choices.
inline constexpr char kMode[] = "mode";
inline constexpr char kAir[] = "air";
inline constexpr char kAdvanced[] = "advanced";
inline constexpr char kVehicleIndex[] = "VehicleIndex";

// Progress per mode.
inline constexpr char kCurrentLevel[] = "CurrentLevel";
inline constexpr char kCurrentLevelTankMode[] = "CurrentLevel_tankMode";
inline constexpr char kCurrentLevelAir[] = "CurrentLevel_Air";
inline constexpr char kCurrentLevelAdvanced[] = "CurrentLevel_Advanced";
inline constexpr char kUnlockedLevels[] = "UnlockedLevels";
inline constexpr char kUnlockedLevelsTankMode[] = "UnlockedLevels_tankMode";
inline constexpr char kUnlockedLevelsAir[] = "UnlockedLevels_Air";
inline constexpr char kUnlockedLevelsAdvanced[] = "UnlockedLevels_Advanced";

// Rewards and purchases.
inline constexpr char kLevelPoints[] = "LevelPoints";
inline constexpr char kTotalGolds[] = "totalGolds";
// Bought vehicles are "v" + the vehicle index in decimal; see vehicleBoughtKey.
inline constexpr char kVehicleBoughtPrefix[] = "v";
inline constexpr char kCoins[] = "Coins";
inline constexpr char kSelectedLevel[] = "SelectedLevel";

// Prompts, consent and switches.
inline constexpr char kRateUs[] = "rateus";
inline constexpr char kSFXPlayerActive[] = "SFXPlayerActive";
inline constexpr char kIsFirstTime[] = "IsFirstTime";
inline constexpr char kAdsAccept[] = "AdsAccept";

// Daily-reward calendar.
inline constexpr char kLastRewardTime[] = "LastRewardTime";
inline constexpr char kLastReward[] = "LastReward";
inline constexpr char kDebugTime[] = "DebugTime";
// The "LastRewardTime" whose next day's bonus coins were paid, so each day pays it once.
inline constexpr char kLastRewardBonus[] = "LastRewardBonus";

// Totals and settings kept by playerPreferenceManagerScript (kTotalGolds above too).
inline constexpr char kTimesPlayedString[] = "timesPlayedString";
inline constexpr char kPistolSelectIndex[] = "pistolSelectIndex";
inline constexpr char kHeavySelectIndex[] = "heavySelectIndex";
inline constexpr char kExHeavySelectIndex[] = "exHeavySelectIndex";
inline constexpr char kTotalCoins[] = "totalCoins";
inline constexpr char kTotalHealth[] = "totalHealth";
inline constexpr char kTotalDeaths[] = "totalDeaths";
inline constexpr char kTotalScore[] = "totalScore";
inline constexpr char kTotalPlatinum[] = "totalPlatinum";
inline constexpr char kTotalLevel[] = "totalLevel";
inline constexpr char kSlidevalue[] = "slidevalue";
inline constexpr char kHandGunPurchase[] = "handGunPurchase";
inline constexpr char kAssult1GunPurchase[] = "assult1GunPurchase";
inline constexpr char kAssult2GunPurchase[] = "assult2GunPurchase";
inline constexpr char kAssult3GunPurchase[] = "assult3GunPurchase";
inline constexpr char kInputType[] = "InputType";
inline constexpr char kTouchSensitivity[] = "TouchSensitivity";
inline constexpr char kGyroSensitivity[] = "GyroSensitivity";
inline constexpr char kMusicSensitivity[] = "MusicSensitivity";
inline constexpr char kSoundSensitivity[] = "SoundSensitivity";

// The desktop game's own settings (the Settings component), apart from the game's keys.
inline constexpr char kSettingsMasterVolume[] = "settings.masterVolume";
inline constexpr char kSettingsMusicVolume[] = "settings.musicVolume";
inline constexpr char kSettingsEffectsVolume[] = "settings.effectsVolume";
inline constexpr char kSettingsFullscreen[] = "settings.fullscreen";
inline constexpr char kSettingsWindowWidth[] = "settings.windowWidth";
inline constexpr char kSettingsWindowHeight[] = "settings.windowHeight";
inline constexpr char kSettingsVsync[] = "settings.vsync";
inline constexpr char kSettingsShowFrameRate[] = "settings.showFrameRate";

// "v1" for vehicle 1; vehicle 0 is owned from the start and has no key.
std::string vehicleBoughtKey(int vehicleIndex);

}  // namespace keys

// Starts the player over as at a fresh install: deletes the menu choices, every mode's
// levels, points, coins, bought robots, the daily-reward claims and the running totals.
// Kept: the consent and rating answers, the switches and sensitivities, the settings and
// the daily reward's development clock offset.
void resetProgress(engine::PrefStore& prefs);

namespace scenes {

// The level scene as the level list, restart and next level load it.
inline constexpr char kGamePlay[] = "GamePlay";
// The same scene as the task list loads it; the names differ only in letter case.
inline constexpr char kGameplay[] = "Gameplay";
inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kLevelSelection[] = "LevelSelection";
inline constexpr char kCarShop[] = "CarShop";

}  // namespace scenes

// ---- Modes ("mode") ---------------------------------------------------------------------

enum class Mode : int { Classic = 0, Tank = 1, Air = 2, Advanced = 3, Free = 4 };

struct ModeKeys {
    Mode mode;
    const char* currentLevelKey;   // null in free mode
    const char* unlockedLevelKey;  // null in free mode
};

inline constexpr std::array<ModeKeys, 5> kModeKeys{{
    {Mode::Classic, keys::kCurrentLevel, keys::kUnlockedLevels},
    {Mode::Tank, keys::kCurrentLevelTankMode, keys::kUnlockedLevelsTankMode},
    {Mode::Air, keys::kCurrentLevelAir, keys::kUnlockedLevelsAir},
    {Mode::Advanced, keys::kCurrentLevelAdvanced, keys::kUnlockedLevelsAdvanced},
    {Mode::Free, nullptr, nullptr},
}};

// The stored mode number may come from an old or edited store, so these take the raw
// number and answer nothing for free mode and for numbers outside the table.
std::optional<std::string> currentLevelKey(int mode);
std::optional<std::string> unlockedLevelKey(int mode);

// The analytics progression event sent when a level of the mode starts; none in classic
// mode or for an unknown mode. The index is the 0-based level index.
std::optional<std::string> progressionStartEvent(int mode, int levelIndex);

// ---- Levels -----------------------------------------------------------------------------

inline constexpr int kLevelsPerMode = 50;
inline constexpr int kLastLevelIndex = kLevelsPerMode - 1;

// False for the last level of a mode: the outcome screen offers no next level there.
constexpr bool hasNextLevel(int levelIndex) {
    return levelIndex < kLastLevelIndex;
}

// The progression rule on a won level: below the last level, when the mode's current level
// is its highest unlocked one, the next level is unlocked. Replaying an older level and
// free mode unlock nothing. Returns true when the unlocked-level key was raised.
bool unlockLevelOnWin(engine::PrefStore& prefs, int mode, int levelIndex);

// Next level: the mode's current-level key + 1; free mode changes nothing.
void advanceCurrentLevel(engine::PrefStore& prefs, int mode);

// ---- Forms and robot selection ("VehicleIndex") ------------------------------------------

enum class Form : int {
    Robot,
    Car1,
    Car2,
    Car3,
    Dragon,
    MiniDragon,
    MiniDragon2,
    Dino,
    Elephant,
    Bull,
};

// Sub-choice "air": the flyer air levels start as.
enum class AirChoice : int { Dragon = 0, MiniDragon = 1, MiniDragon2 = 2 };
std::optional<Form> airStartForm(int air);

// Sub-choice "advanced": which advanced enemy set the level draws from.
enum class AdvancedSet : int { First = 0, Second = 1, Third = 2 };

// The argument of the transformation: which switch the player pressed.
enum class Switch : int {
    RobotToCar = 0,
    CarToRobot = 1,
    RobotToFlyer = 2,
    FlyerToRobot = 3,
    RobotToBeast = 4,
    BeastToRobot = 5,
    SecondFlyerToRobot = 6,
};

struct RobotSelection {
    Form car;          // switches 0 and 1
    Form flyer;        // switches 2 and 3
    Form beast;        // switches 4 and 5
    Form secondFlyer;  // switch 6
    int unlockCost;    // coins; 0 is free
};

inline constexpr std::array<RobotSelection, 3> kRobotSelections{{
    {Form::Car1, Form::MiniDragon, Form::Dino, Form::Dragon, 0},
    {Form::Car2, Form::Dragon, Form::Elephant, Form::MiniDragon, 5000},
    {Form::Car3, Form::MiniDragon2, Form::Bull, Form::MiniDragon2, 10000},
}};

// Null for a selection outside 0..2.
const RobotSelection* robotSelection(int vehicleIndex);
// The form the switch concerns for that robot (the one left or entered); nothing for a
// switch number outside 0..6.
std::optional<Form> switchForm(const RobotSelection& selection, int switchNumber);

}  // namespace game
