/*
 * Keeps running totals, selections, purchases and sensitivities in the world's preference store.
 * The string fields hold keys, not values, so no number is cached here: getters read the store and
 * setters write to it through a few small helpers. Despite the shared Set prefix there are two
 * kinds of setter. Those for totals and the slide value add to what is stored, while those for
 * selections, purchases, input and sensitivities replace it.
 */
#include "game/progress/playerPreferenceManagerScript.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace game {

using Self = playerPreferenceManagerScript;

void playerPreferenceManagerScript::describe(engine::TypeBuilder<Self>& t) {
    // What gets registered is the key string itself, not the number stored under it.
    MM_FIELDS(t, timesPlayedString);
    MM_FIELDS(t, pistolSelectIndex);
    MM_FIELDS(t, heavySelectIndex);
    MM_FIELDS(t, exHeavySelectIndex);
    MM_FIELDS(t, totalCoins);
    MM_FIELDS(t, totalGolds);
    MM_FIELDS(t, totalHealth);
    MM_FIELDS(t, totalDeaths);
    MM_FIELDS(t, totalScore);
    MM_FIELDS(t, totalPlatinum);
    MM_FIELDS(t, totalLevel);
    MM_FIELDS(t, slidevalue);
    MM_FIELDS(t, handGunPurchase);
    MM_FIELDS(t, assult1GunPurchase);
    MM_FIELDS(t, assult2GunPurchase);
    MM_FIELDS(t, assult3GunPurchase);
    MM_FIELDS(t, InputType);
    MM_FIELDS(t, TouchSensitivity);
    MM_FIELDS(t, GyroSensitivity);
    MM_FIELDS(t, MusicSensitivity);
    MM_FIELDS(t, SoundSensitivity);
    t.shared("instance", instance);

    MM_OPS(t, SetTotalGolds);
    MM_OPS(t, GetTotalGolds);
    MM_OPS(t, SetTotalCoins);
    MM_OPS(t, GetTotalCoins);
    MM_OPS(t, SetTotalScore);
    MM_OPS(t, GetTotalScore);
    MM_OPS(t, SetTotalPlatinum);
    MM_OPS(t, GetTotalPlatinum);
    MM_OPS(t, SetTotalLevels);
    MM_OPS(t, GetTotalLevels);
    MM_OPS(t, SettotalHealth);
    MM_OPS(t, GettotalHealth);
    MM_OPS(t, SetTotalDeaths);
    MM_OPS(t, GetTotalDeaths);
    MM_OPS(t, SetSlideValue);
    MM_OPS(t, GetSlideValue);
    MM_OPS(t, SetTimesPlayed);
    MM_OPS(t, GetTimesPLayed);

    MM_OPS(t, setInput);
    MM_OPS(t, getInput);
    MM_OPS(t, SetpistolSelectIndex);
    MM_OPS(t, GetpistolSelectIndex);
    MM_OPS(t, SetheavySelectIndex);
    MM_OPS(t, GetheavySelectIndex);
    MM_OPS(t, SetexHeavySelectIndex);
    MM_OPS(t, GetexHeavySelectIndex);
    MM_OPS(t, setHandGunPurchase);
    MM_OPS(t, getHandGunPurchase);
    MM_OPS(t, setAssult1GunPurchase);
    MM_OPS(t, getAssult1GunPurchase);
    MM_OPS(t, setAssult2GunPurchase);
    MM_OPS(t, getAssult2GunPurchase);
    MM_OPS(t, setAssult3GunPurchase);
    MM_OPS(t, getAssult3GunPurchase);
    MM_OPS(t, setTouchSensitivity);
    MM_OPS(t, getTouchSensitivity);
    MM_OPS(t, setGyroSensitivity);
    MM_OPS(t, getGyroSensitivity);
    MM_OPS(t, setMusicSensitivity);
    MM_OPS(t, getMusicSensitivity);
    MM_OPS(t, setSoundSensitivity);
    MM_OPS(t, getSoundSensitivity);
}

void playerPreferenceManagerScript::awake() {
    // The first component to awake becomes the shared instance; a later one does not replace it
    // while it is set.
    if (!instance) instance = this;
}

// Totals wrap around like 32-bit two's-complement sums: signed overflow would be undefined,
// and the stored balance must stay a plain int either way.
void playerPreferenceManagerScript::addToTotal(engine::PrefStore& prefs, const std::string& key,
                                               int amount) {
    // Adding 1 to 2147483647 stores -2147483648. The method is static and takes the store as an
    // argument, so UIManager can add level points without going through the instance.
    prefs.setInt(key, engine::mathf::addWrapping(prefs.getInt(key), amount));
}

// Supplies this component's world store to addToTotal, so the total setters below share its
// wrapping rule.
void playerPreferenceManagerScript::addInt(const std::string& key, int amount) {
    addToTotal(world().prefs(), key, amount);
}

int playerPreferenceManagerScript::readInt(const std::string& key) const {
    return world().prefs().getInt(key);
}

// Replaces the stored number; the adding counterpart is addInt.
void playerPreferenceManagerScript::writeInt(const std::string& key, int value) {
    world().prefs().setInt(key, value);
}

float playerPreferenceManagerScript::readFloat(const std::string& key) const {
    return world().prefs().getFloat(key);
}

// Float values have their own pair of helpers, so a key written here should be read with
// readFloat, not readInt.
void playerPreferenceManagerScript::writeFloat(const std::string& key, float value) {
    world().prefs().setFloat(key, value);
}

// Adds rather than sets: with 100 stored, passing 50 leaves 150 and passing -30 leaves 70.
void playerPreferenceManagerScript::SetTotalGolds(int a) {
    addInt(totalGolds, a);
}
int playerPreferenceManagerScript::GetTotalGolds() const {
    return readInt(totalGolds);
}

// Coins also count towards the score: from 10 coins and a score of 30, adding 5 gives 15 and 35. A
// negative amount lowers both.
void playerPreferenceManagerScript::SetTotalCoins(int a) {
    addInt(totalCoins, a);
    addInt(totalScore, a);
}
int playerPreferenceManagerScript::GetTotalCoins() const {
    return readInt(totalCoins);
}

// Adds to the score alone, on top of what SetTotalCoins has already put there.
void playerPreferenceManagerScript::SetTotalScore(int a) {
    addInt(totalScore, a);
}
int playerPreferenceManagerScript::GetTotalScore() const {
    return readInt(totalScore);
}

// Adds to the platinum total and, unlike SetTotalCoins, leaves the score as it is.
void playerPreferenceManagerScript::SetTotalPlatinum(int a) {
    addInt(totalPlatinum, a);
}
int playerPreferenceManagerScript::GetTotalPlatinum() const {
    return readInt(totalPlatinum);
}

// The argument is the number of levels to add, not the new total.
void playerPreferenceManagerScript::SetTotalLevels(int a) {
    addInt(totalLevel, a);
}
int playerPreferenceManagerScript::GetTotalLevels() const {
    return readInt(totalLevel);
}

// Adds a change in health to the stored total; no lower or upper limit is applied.
void playerPreferenceManagerScript::SettotalHealth(int a) {
    addInt(totalHealth, a);
}
int playerPreferenceManagerScript::GettotalHealth() const {
    return readInt(totalHealth);
}

// Pass the number of new deaths, not the sum so far, which would be counted again.
void playerPreferenceManagerScript::SetTotalDeaths(int a) {
    addInt(totalDeaths, a);
}
int playerPreferenceManagerScript::GetTotalDeaths() const {
    return readInt(totalDeaths);
}

// Reads, adds and writes back as a float without clamping: 0.25 stored plus 0.5 gives 0.75.
void playerPreferenceManagerScript::SetSlideValue(float a) {
    writeFloat(slidevalue, readFloat(slidevalue) + a);
}
float playerPreferenceManagerScript::GetSlideValue() const {
    return readFloat(slidevalue);
}

// Takes no argument because each call counts one play; the value is an int, although the key's
// name ends in String.
void playerPreferenceManagerScript::SetTimesPlayed() {
    addInt(timesPlayedString, 1);
}
int playerPreferenceManagerScript::GetTimesPLayed() const {
    return readInt(timesPlayedString);
}

// Overwrites the stored choice with whatever int is passed, without a range check.
void playerPreferenceManagerScript::setInput(int input) {
    writeInt(InputType, input);
}
int playerPreferenceManagerScript::getInput() const {
    return readInt(InputType);
}

// From here on the setters replace: passing 2 twice leaves 2, not 4.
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

// Stored as a plain int, so what each number means is up to the callers of the setter and getter.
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

// Touch and gyro sensitivities are ints, so a fractional setting has to be scaled by the caller
// before it is passed.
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

// Music and sound sensitivities are floats, unlike the touch and gyro ones; changing the type
// means changing setter and getter together.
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
