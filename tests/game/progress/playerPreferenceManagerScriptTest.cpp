/*
 * Tests the component that reads and writes player totals and settings in the world's preference
 * store. Operations are looked up by name and invoked with generic values, then the result is
 * compared both with the matching getter and with the raw store entry, which proves the key as
 * well as the number. Some setters add to the stored value and others replace it, so the tests
 * call them twice to tell the two apart. The key names are themselves reflected string fields that
 * can be changed at run time. The last tests use worlds of their own to check the shared instance
 * reference and creation by type name.
 */
#include "game/progress/playerPreferenceManagerScript.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/core/World.h"

namespace {

using game::playerPreferenceManagerScript;

// Calls go through the registry, as the console and scripts reach the manager, so a
// misspelt operation name fails here.
class ManagerTest : public ::testing::Test {
  protected:
    // Must stay declared before the manager reference, whose initializer creates an object in this
    // world. Members are initialized in declaration order.
    engine::World world;
    playerPreferenceManagerScript& manager =
        world.createObject("Prefs").addComponent<playerPreferenceManagerScript>();

    // Failures are recorded with ADD_FAILURE and an empty value is returned, because the fatal
    // ASSERT macros work only in functions returning void. The test goes on, and callInt or
    // callFloat then turns the empty value into a number that cannot match.
    engine::Value call(const std::string& op, std::vector<engine::Value> args = {}) {
        const engine::OpInfo* info = manager.typeInfo().findOp(op);
        if (!info) {
            ADD_FAILURE() << "no operation " << op;
            return {};
        }
        std::string error;
        auto result = info->invoke(manager, args, &error);
        if (!result) {
            ADD_FAILURE() << op << ": " << error;
            return {};
        }
        return *result;
    }
    int callInt(const std::string& op) {
        engine::Value v = call(op);
        // The type is checked before reading, so a getter that returns a float or nothing yields
        // -12345. No test expects that number, so a wrong type shows up as a failed comparison,
        // even where 0 is expected.
        return v.is<int>() ? v.as<int>() : -12345;
    }
    float callFloat(const std::string& op) {
        engine::Value v = call(op);
        return v.is<float>() ? v.as<float>() : -12345.0f;
    }
};

// The key column is the literal store key, written out so that a changed default key name breaks
// the test even if setter and getter still agree.
struct OpRow {
    const char* setter;
    const char* getter;
    const char* key;
};

TEST_F(ManagerTest, TotalsAddToTheStoredValue) {
    const OpRow rows[] = {
        {"SetTotalGolds", "GetTotalGolds", "totalGolds"},
        {"SetTotalScore", "GetTotalScore", "totalScore"},
        {"SetTotalPlatinum", "GetTotalPlatinum", "totalPlatinum"},
        {"SetTotalLevels", "GetTotalLevels", "totalLevel"},
        {"SettotalHealth", "GettotalHealth", "totalHealth"},
        {"SetTotalDeaths", "GetTotalDeaths", "totalDeaths"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setter);
        // Two calls are needed to show adding: 500 and 500 must give 1000, while a setter that
        // assigns would leave 500.
        call(row.setter, {500});
        call(row.setter, {500});
        EXPECT_EQ(callInt(row.getter), 1000);
        EXPECT_EQ(world.prefs().getInt(row.key), 1000);
    }

    // Takes no amount: each call counts one more play. Its getter is spelled "GetTimesPLayed" and
    // the lookup goes by exact name, so the odd capital must be kept.
    call("SetTimesPlayed");
    call("SetTimesPlayed");
    EXPECT_EQ(callInt("GetTimesPLayed"), 2);
    EXPECT_EQ(world.prefs().getInt("timesPlayedString"), 2);
}

TEST_F(ManagerTest, CoinsAlsoRaiseTheScore) {
    // Starting from 7 shows that the coins are added to the existing score, 7 + 10 = 17, and do
    // not overwrite it.
    world.prefs().setInt("totalScore", 7);
    call("SetTotalCoins", {10});
    EXPECT_EQ(callInt("GetTotalCoins"), 10);
    EXPECT_EQ(callInt("GetTotalScore"), 17);
}

TEST_F(ManagerTest, SpendingAddsANegativeAmountAndSumsWrapAt32Bits) {
    world.prefs().setInt("totalGolds", 4000);
    // There is no floor at zero and no check of the balance: 4000 - 5000 is stored as -1000.
    // Callers that spend must check the funds first.
    manager.SetTotalGolds(-5000);
    EXPECT_EQ(manager.GetTotalGolds(), -1000);

    world.prefs().setInt("totalGolds", INT_MAX);
    // Signed overflow is undefined in C++, so the sum cannot be a plain int addition. INT_MAX + 1
    // must give INT_MIN, and subtracting 1 must lead back to INT_MAX.
    manager.SetTotalGolds(1);
    EXPECT_EQ(manager.GetTotalGolds(), INT_MIN);
    manager.SetTotalGolds(-1);
    EXPECT_EQ(manager.GetTotalGolds(), INT_MAX);
}

TEST_F(ManagerTest, SettingsAreAssignedNotAdded) {
    const OpRow rows[] = {
        {"setInput", "getInput", "InputType"},
        {"SetpistolSelectIndex", "GetpistolSelectIndex", "pistolSelectIndex"},
        {"SetheavySelectIndex", "GetheavySelectIndex", "heavySelectIndex"},
        {"SetexHeavySelectIndex", "GetexHeavySelectIndex", "exHeavySelectIndex"},
        {"setHandGunPurchase", "getHandGunPurchase", "handGunPurchase"},
        {"setAssult1GunPurchase", "getAssult1GunPurchase", "assult1GunPurchase"},
        {"setAssult2GunPurchase", "getAssult2GunPurchase", "assult2GunPurchase"},
        {"setAssult3GunPurchase", "getAssult3GunPurchase", "assult3GunPurchase"},
        {"setTouchSensitivity", "getTouchSensitivity", "TouchSensitivity"},
        {"setGyroSensitivity", "getGyroSensitivity", "GyroSensitivity"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setter);
        call(row.setter, {3});
        // The second value must replace the first. A setter that adds would leave 3 + 7 = 10.
        call(row.setter, {7});
        EXPECT_EQ(callInt(row.getter), 7);
        EXPECT_EQ(world.prefs().getInt(row.key), 7);
    }
}

TEST_F(ManagerTest, FloatValuesKeepTheirFractions) {
    // The slide value adds up like the totals, 0.25 + 0.5 = 0.75, while the two sensitivities
    // below are replaced and end at 0.25. A store that cut floats to integers would give 0 in both
    // cases.
    call("SetSlideValue", {0.25f});
    call("SetSlideValue", {0.5f});
    EXPECT_FLOAT_EQ(callFloat("GetSlideValue"), 0.75f);
    EXPECT_FLOAT_EQ(world.prefs().getFloat("slidevalue"), 0.75f);

    const OpRow rows[] = {
        {"setMusicSensitivity", "getMusicSensitivity", "MusicSensitivity"},
        {"setSoundSensitivity", "getSoundSensitivity", "SoundSensitivity"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setter);
        call(row.setter, {0.5f});
        call(row.setter, {0.25f});
        EXPECT_FLOAT_EQ(callFloat(row.getter), 0.25f);
        EXPECT_FLOAT_EQ(world.prefs().getFloat(row.key), 0.25f);
    }
}

TEST_F(ManagerTest, FreshStoreReadsZero) {
    for (const char* getter :
         {"GetTotalGolds", "GetTotalCoins", "GetTotalScore", "GetTotalPlatinum", "GetTotalLevels",
          "GettotalHealth", "GetTotalDeaths", "GetTimesPLayed", "getInput", "GetpistolSelectIndex",
          "GetheavySelectIndex", "GetexHeavySelectIndex", "getHandGunPurchase",
          "getAssult1GunPurchase", "getAssult2GunPurchase", "getAssult3GunPurchase",
          "getTouchSensitivity", "getGyroSensitivity"}) {
        EXPECT_EQ(callInt(getter), 0) << getter;
    }
    for (const char* getter : {"GetSlideValue", "getMusicSensitivity", "getSoundSensitivity"}) {
        EXPECT_EQ(callFloat(getter), 0.0f) << getter;
    }
}

// These fields hold the store keys, not the values. Existing saves are found through the defaults,
// so changing one would make its operations read another entry.
TEST_F(ManagerTest, EveryKeyFieldDefaultsToItsOwnName) {
    for (const char* field :
         {"timesPlayedString", "pistolSelectIndex",  "heavySelectIndex",   "exHeavySelectIndex",
          "totalCoins",        "totalGolds",         "totalHealth",        "totalDeaths",
          "totalScore",        "totalPlatinum",      "totalLevel",         "slidevalue",
          "handGunPurchase",   "assult1GunPurchase", "assult2GunPurchase", "assult3GunPurchase",
          "InputType",         "TouchSensitivity",   "GyroSensitivity",    "MusicSensitivity",
          "SoundSensitivity"}) {
        const engine::FieldInfo* info = manager.typeInfo().findField(field);
        // Fatal, because the next line dereferences the pointer. The first unknown field therefore
        // ends the loop.
        ASSERT_NE(info, nullptr) << field;
        const engine::Value value = info->get(static_cast<engine::Component*>(&manager));
        ASSERT_TRUE(value.is<std::string>()) << field;
        EXPECT_EQ(value.as<std::string>(), field);
    }
}

TEST_F(ManagerTest, RenamedKeyFieldRedirectsItsOperations) {
    const engine::FieldInfo* info = manager.typeInfo().findField("totalGolds");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->set(static_cast<engine::Component*>(&manager), std::string("gold_v2")));

    // The operation must read the key field at the time of the call. A key copied when the
    // component was created would still write to "totalGolds".
    manager.SetTotalGolds(250);

    EXPECT_EQ(world.prefs().getInt("gold_v2"), 250);
    EXPECT_FALSE(world.prefs().hasKey("totalGolds"));
    EXPECT_EQ(manager.GetTotalGolds(), 250);
}

// The instance is shared by all worlds in the process, so this also relies on managers from
// earlier tests no longer counting as live. Otherwise the first one here would not be taken.
TEST(playerPreferenceManagerScript, FirstLiveManagerIsTheInstance) {
    engine::World world;
    auto& first = world.createObject("First").addComponent<playerPreferenceManagerScript>();
    auto& second = world.createObject("Second").addComponent<playerPreferenceManagerScript>();
    EXPECT_EQ(playerPreferenceManagerScript::instance.get(), &first);

    world.destroy(first.gameObject());
    // A frame is run after the destroy request before the reference is expected to read as null.
    world.advanceFrames(1);
    EXPECT_TRUE(playerPreferenceManagerScript::instance.isNull());

    // The surviving manager does not take over; only one created later does.
    auto& third = world.createObject("Third").addComponent<playerPreferenceManagerScript>();
    EXPECT_EQ(playerPreferenceManagerScript::instance.get(), &third);
    EXPECT_NE(&second, &third);
}

TEST(playerPreferenceManagerScript, ScenesCanAddItByName) {
    // Adding a component by its name needs the type registered first. The templated addComponent
    // used above works without this call.
    game::registerGameTypes();
    engine::World world;
    engine::Component* added =
        world.createObject("Prefs").addComponent("playerPreferenceManagerScript");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(playerPreferenceManagerScript::instance.get(), added);
}

}  // namespace
