#include "game/progress/playerPreferenceManagerScript.h"

#include <cstdint>

#include "platform/core/World.h"

namespace game {

using Self = playerPreferenceManagerScript;

void playerPreferenceManagerScript::describe(engine::TypeBuilder<Self>& t) {
    t.field("timesPlayedString", &Self::timesPlayedString);
    t.field("pistolSelectIndex", &Self::pistolSelectIndex);
    t.field("heavySelectIndex", &Self::heavySelectIndex);
    t.field("exHeavySelectIndex", &Self::exHeavySelectIndex);
    t.field("totalCoins", &Self::totalCoins);
    t.field("totalGolds", &Self::totalGolds);
    t.field("totalHealth", &Self::totalHealth);
    t.field("totalDeaths", &Self::totalDeaths);
    t.field("totalScore", &Self::totalScore);
    t.field("totalPlatinum", &Self::totalPlatinum);
    t.field("totalLevel", &Self::totalLevel);
    t.field("slidevalue", &Self::slidevalue);
    t.field("handGunPurchase", &Self::handGunPurchase);
    t.field("assult1GunPurchase", &Self::assult1GunPurchase);
    t.field("assult2GunPurchase", &Self::assult2GunPurchase);
    t.field("assult3GunPurchase", &Self::assult3GunPurchase);
    t.field("InputType", &Self::InputType);
    t.field("TouchSensitivity", &Self::TouchSensitivity);
    t.field("GyroSensitivity", &Self::GyroSensitivity);
    t.field("MusicSensitivity", &Self::MusicSensitivity);
    t.field("SoundSensitivity", &Self::SoundSensitivity);

    t.op("SetTotalGolds", &Self::SetTotalGolds);
    t.op("GetTotalGolds", &Self::GetTotalGolds);
    t.op("SetTotalCoins", &Self::SetTotalCoins);
    t.op("GetTotalCoins", &Self::GetTotalCoins);
    t.op("SetTotalScore", &Self::SetTotalScore);
    t.op("GetTotalScore", &Self::GetTotalScore);
    t.op("SetTotalPlatinum", &Self::SetTotalPlatinum);
    t.op("GetTotalPlatinum", &Self::GetTotalPlatinum);
    t.op("SetTotalLevels", &Self::SetTotalLevels);
    t.op("GetTotalLevels", &Self::GetTotalLevels);
    t.op("SettotalHealth", &Self::SettotalHealth);
    t.op("GettotalHealth", &Self::GettotalHealth);
    t.op("SetTotalDeaths", &Self::SetTotalDeaths);
    t.op("GetTotalDeaths", &Self::GetTotalDeaths);
    t.op("SetSlideValue", &Self::SetSlideValue);
    t.op("GetSlideValue", &Self::GetSlideValue);
    t.op("SetTimesPlayed", &Self::SetTimesPlayed);
    t.op("GetTimesPLayed", &Self::GetTimesPLayed);

    t.op("setInput", &Self::setInput);
    t.op("getInput", &Self::getInput);
    t.op("SetpistolSelectIndex", &Self::SetpistolSelectIndex);
    t.op("GetpistolSelectIndex", &Self::GetpistolSelectIndex);
    t.op("SetheavySelectIndex", &Self::SetheavySelectIndex);
    t.op("GetheavySelectIndex", &Self::GetheavySelectIndex);
    t.op("SetexHeavySelectIndex", &Self::SetexHeavySelectIndex);
    t.op("GetexHeavySelectIndex", &Self::GetexHeavySelectIndex);
    t.op("setHandGunPurchase", &Self::setHandGunPurchase);
    t.op("getHandGunPurchase", &Self::getHandGunPurchase);
    t.op("setAssult1GunPurchase", &Self::setAssult1GunPurchase);
    t.op("getAssult1GunPurchase", &Self::getAssult1GunPurchase);
    t.op("setAssult2GunPurchase", &Self::setAssult2GunPurchase);
    t.op("getAssult2GunPurchase", &Self::getAssult2GunPurchase);
    t.op("setAssult3GunPurchase", &Self::setAssult3GunPurchase);
    t.op("getAssult3GunPurchase", &Self::getAssult3GunPurchase);
    t.op("setTouchSensitivity", &Self::setTouchSensitivity);
    t.op("getTouchSensitivity", &Self::getTouchSensitivity);
    t.op("setGyroSensitivity", &Self::setGyroSensitivity);
    t.op("getGyroSensitivity", &Self::getGyroSensitivity);
    t.op("setMusicSensitivity", &Self::setMusicSensitivity);
    t.op("getMusicSensitivity", &Self::getMusicSensitivity);
    t.op("setSoundSensitivity", &Self::setSoundSensitivity);
    t.op("getSoundSensitivity", &Self::getSoundSensitivity);
}

void playerPreferenceManagerScript::awake() {
    if (!instance) instance = this;
}

// Totals wrap around like 32-bit two's-complement sums: signed overflow would be undefined,
// and the stored balance must stay a plain int either way.
void playerPreferenceManagerScript::addInt(const std::string& key, int amount) {
    const uint32_t sum = static_cast<uint32_t>(readInt(key)) + static_cast<uint32_t>(amount);
    writeInt(key, static_cast<int>(sum));
}

int playerPreferenceManagerScript::readInt(const std::string& key) const {
    return world().prefs().getInt(key);
}

void playerPreferenceManagerScript::writeInt(const std::string& key, int value) {
    world().prefs().setInt(key, value);
}

float playerPreferenceManagerScript::readFloat(const std::string& key) const {
    return world().prefs().getFloat(key);
}

void playerPreferenceManagerScript::writeFloat(const std::string& key, float value) {
    world().prefs().setFloat(key, value);
}

void playerPreferenceManagerScript::SetTotalGolds(int a) {
    addInt(totalGolds, a);
}
int playerPreferenceManagerScript::GetTotalGolds() const {
    return readInt(totalGolds);
}

void playerPreferenceManagerScript::SetTotalCoins(int a) {
    addInt(totalCoins, a);
    addInt(totalScore, a);
}
int playerPreferenceManagerScript::GetTotalCoins() const {
    return readInt(totalCoins);
}

void playerPreferenceManagerScript::SetTotalScore(int a) {
    addInt(totalScore, a);
}
int playerPreferenceManagerScript::GetTotalScore() const {
    return readInt(totalScore);
}

void playerPreferenceManagerScript::SetTotalPlatinum(int a) {
    addInt(totalPlatinum, a);
}
int playerPreferenceManagerScript::GetTotalPlatinum() const {
    return readInt(totalPlatinum);
}

void playerPreferenceManagerScript::SetTotalLevels(int a) {
    addInt(totalLevel, a);
}
int playerPreferenceManagerScript::GetTotalLevels() const {
    return readInt(totalLevel);
}

void playerPreferenceManagerScript::SettotalHealth(int a) {
    addInt(totalHealth, a);
}
int playerPreferenceManagerScript::GettotalHealth() const {
    return readInt(totalHealth);
}

void playerPreferenceManagerScript::SetTotalDeaths(int a) {
    addInt(totalDeaths, a);
}
int playerPreferenceManagerScript::GetTotalDeaths() const {
    return readInt(totalDeaths);
}

void playerPreferenceManagerScript::SetSlideValue(float a) {
    writeFloat(slidevalue, readFloat(slidevalue) + a);
}
float playerPreferenceManagerScript::GetSlideValue() const {
    return readFloat(slidevalue);
}

void playerPreferenceManagerScript::SetTimesPlayed() {
    addInt(timesPlayedString, 1);
}
int playerPreferenceManagerScript::GetTimesPLayed() const {
    return readInt(timesPlayedString);
}

void playerPreferenceManagerScript::setInput(int input) {
    writeInt(InputType, input);
}
int playerPreferenceManagerScript::getInput() const {
    return readInt(InputType);
}

void playerPreferenceManagerScript::SetpistolSelectIndex(int a) {
    writeInt(pistolSelectIndex, a);
}
int playerPreferenceManagerScript::GetpistolSelectIndex() const {
    return readInt(pistolSelectIndex);
}

void playerPreferenceManagerScript::SetheavySelectIndex(int a) {
    writeInt(heavySelectIndex, a);
}
int playerPreferenceManagerScript::GetheavySelectIndex() const {
    return readInt(heavySelectIndex);
}

void playerPreferenceManagerScript::SetexHeavySelectIndex(int a) {
    writeInt(exHeavySelectIndex, a);
}
int playerPreferenceManagerScript::GetexHeavySelectIndex() const {
    return readInt(exHeavySelectIndex);
}

void playerPreferenceManagerScript::setHandGunPurchase(int input) {
    writeInt(handGunPurchase, input);
}
int playerPreferenceManagerScript::getHandGunPurchase() const {
    return readInt(handGunPurchase);
}

void playerPreferenceManagerScript::setAssult1GunPurchase(int input) {
    writeInt(assult1GunPurchase, input);
}
int playerPreferenceManagerScript::getAssult1GunPurchase() const {
    return readInt(assult1GunPurchase);
}

void playerPreferenceManagerScript::setAssult2GunPurchase(int input) {
    writeInt(assult2GunPurchase, input);
}
int playerPreferenceManagerScript::getAssult2GunPurchase() const {
    return readInt(assult2GunPurchase);
}

void playerPreferenceManagerScript::setAssult3GunPurchase(int input) {
    writeInt(assult3GunPurchase, input);
}
int playerPreferenceManagerScript::getAssult3GunPurchase() const {
    return readInt(assult3GunPurchase);
}

void playerPreferenceManagerScript::setTouchSensitivity(int input) {
    writeInt(TouchSensitivity, input);
}
int playerPreferenceManagerScript::getTouchSensitivity() const {
    return readInt(TouchSensitivity);
}

void playerPreferenceManagerScript::setGyroSensitivity(int input) {
    writeInt(GyroSensitivity, input);
}
int playerPreferenceManagerScript::getGyroSensitivity() const {
    return readInt(GyroSensitivity);
}

void playerPreferenceManagerScript::setMusicSensitivity(float input) {
    writeFloat(MusicSensitivity, input);
}
float playerPreferenceManagerScript::getMusicSensitivity() const {
    return readFloat(MusicSensitivity);
}

void playerPreferenceManagerScript::setSoundSensitivity(float input) {
    writeFloat(SoundSensitivity, input);
}
float playerPreferenceManagerScript::getSoundSensitivity() const {
    return readFloat(SoundSensitivity);
}

}  // namespace game
