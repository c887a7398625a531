#pragma once

#include <string>

#include "game/progress/PrefKeys.h"
#include "platform/core/Component.h"

namespace engine {
class PrefStore;
}

namespace game {

// The player's running totals and settings in the preference store. The key names are
// fields so a scene can rename them; each defaults to its key. The "Set" operations of the
// totals add to the stored value; spending is adding a negative amount.
class playerPreferenceManagerScript : public engine::Component {
    MM_COMPONENT(playerPreferenceManagerScript, engine::Component)

  public:
    static void describe(engine::TypeBuilder<playerPreferenceManagerScript>& t);

    // The first live manager; a later one leaves it in place.
    static inline engine::Ref<playerPreferenceManagerScript> instance;

    std::string timesPlayedString = keys::kTimesPlayedString;
    std::string pistolSelectIndex = keys::kPistolSelectIndex;
    std::string heavySelectIndex = keys::kHeavySelectIndex;
    std::string exHeavySelectIndex = keys::kExHeavySelectIndex;
    std::string totalCoins = keys::kTotalCoins;
    std::string totalGolds = keys::kTotalGolds;
    std::string totalHealth = keys::kTotalHealth;
    std::string totalDeaths = keys::kTotalDeaths;
    std::string totalScore = keys::kTotalScore;
    std::string totalPlatinum = keys::kTotalPlatinum;
    std::string totalLevel = keys::kTotalLevel;
    std::string slidevalue = keys::kSlidevalue;
    std::string handGunPurchase = keys::kHandGunPurchase;
    std::string assult1GunPurchase = keys::kAssult1GunPurchase;
    std::string assult2GunPurchase = keys::kAssult2GunPurchase;
    std::string assult3GunPurchase = keys::kAssult3GunPurchase;
    std::string InputType = keys::kInputType;
    std::string TouchSensitivity = keys::kTouchSensitivity;
    std::string GyroSensitivity = keys::kGyroSensitivity;
    std::string MusicSensitivity = keys::kMusicSensitivity;
    std::string SoundSensitivity = keys::kSoundSensitivity;

    void awake() override;

    // Accumulating setters and their getters.
    void SetTotalGolds(int a);
    int GetTotalGolds() const;
    // Also adds `a` to the score.
    void SetTotalCoins(int a);
    int GetTotalCoins() const;
    void SetTotalScore(int a);
    int GetTotalScore() const;
    void SetTotalPlatinum(int a);
    int GetTotalPlatinum() const;
    void SetTotalLevels(int a);
    int GetTotalLevels() const;
    void SettotalHealth(int a);
    int GettotalHealth() const;
    void SetTotalDeaths(int a);
    int GetTotalDeaths() const;
    void SetSlideValue(float a);
    float GetSlideValue() const;
    void SetTimesPlayed();
    int GetTimesPLayed() const;

    // Assigning setters and their getters.
    void setInput(int input);
    int getInput() const;
    void SetpistolSelectIndex(int a);
    int GetpistolSelectIndex() const;
    void SetheavySelectIndex(int a);
    int GetheavySelectIndex() const;
    void SetexHeavySelectIndex(int a);
    int GetexHeavySelectIndex() const;
    void setHandGunPurchase(int input);
    int getHandGunPurchase() const;
    void setAssult1GunPurchase(int input);
    int getAssult1GunPurchase() const;
    void setAssult2GunPurchase(int input);
    int getAssult2GunPurchase() const;
    void setAssult3GunPurchase(int input);
    int getAssult3GunPurchase() const;
    void setTouchSensitivity(int input);
    int getTouchSensitivity() const;
    void setGyroSensitivity(int input);
    int getGyroSensitivity() const;
    void setMusicSensitivity(float input);
    float getMusicSensitivity() const;
    void setSoundSensitivity(float input);
    float getSoundSensitivity() const;

    // Adds `amount` to an int total of the store as the "Set" operations do; for callers
    // that credit a total while no manager is live.
    static void addToTotal(engine::PrefStore& prefs, const std::string& key, int amount);

  private:
    void addInt(const std::string& key, int amount);
    int readInt(const std::string& key) const;
    void writeInt(const std::string& key, int value);
    float readFloat(const std::string& key) const;
    void writeFloat(const std::string& key, float value);
};

}  // namespace game
