// Value semantics shared by every PrefStore backend.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

using testing::TempDir;

struct Backend {
    const char* name;
    // Makes a fresh, empty store. A backend that needs a file puts it in the given directory,
    // which has to outlive the store.
    std::function<std::unique_ptr<PrefStore>(const TempDir&)> make;
};

const Backend kBackends[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<MemoryPrefStore>(); }},
    {"Sqlite",
     [](const TempDir& dir) -> std::unique_ptr<PrefStore> {
         std::string message;
         auto store = SqlitePrefStore::open(dir.path() / "prefs.sqlite", &message);
         EXPECT_NE(store, nullptr) << message;
         // Any failed write must fail the test, not just print.
         if (store) store->onError = [](const std::string& line) { ADD_FAILURE() << line; };
         return store;
     }},
};

// Found by GoogleTest through the argument's namespace, so a failing parameter prints as its name
// instead of raw bytes.
void PrintTo(const Backend& b, std::ostream* os) {
    *os << b.name;
}

class PrefStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        store_ = GetParam().make(dir_);
        ASSERT_NE(store_, nullptr);
    }

    // Declared before the store so that it is destroyed after it, and the store closes while its
    // directory still exists.
    TempDir dir_;
    std::unique_ptr<PrefStore> store_;
};

// Floats must come back bit for bit (sign of zero, subnormals), NaN as NaN.
void expectSameFloat(float expected, float actual) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else {
        // Compared as bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(expected), std::bit_cast<std::uint32_t>(actual))
            << expected << " vs " << actual;
    }
}

std::string describe(const PrefValue& value) {
    switch (value.index()) {
        // The indices follow the order of the variant's alternatives: int, float, then string.
        case 0:
            return "int " + std::to_string(std::get<int>(value));
        case 1:
            return "float " + std::to_string(std::get<float>(value));
        default:
            // Shows only the length, since one of the samples is a megabyte long.
            return "string of " + std::to_string(std::get<std::string>(value).size());
    }
}

// Exactly one of the three tests matches, so the setter called always fits the type the value
// holds.
void set(PrefStore& store, const std::string& key, const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// Reads `key` back with the accessor for `expected`'s type and compares.
void expectStored(const PrefStore& store, const std::string& key, const PrefValue& expected) {
    SCOPED_TRACE(describe(expected));
    EXPECT_TRUE(store.hasKey(key));
    if (auto* i = std::get_if<int>(&expected)) {
        // The default is chosen to differ from the expected value, so a store that merely returns
        // the default cannot pass. An expected 1 is read with default 2, anything else with
        // default 1.
        EXPECT_EQ(store.getInt(key, *i == 1 ? 2 : 1), *i);
    } else if (auto* f = std::get_if<float>(&expected)) {
        expectSameFloat(*f, store.getFloat(key, *f == 1.0f ? 2.0f : 1.0f));
    } else {
        EXPECT_EQ(store.getString(key, "<default>"), std::get<std::string>(expected));
    }
}

// Used both as a key and as a value. It would break any statement that pasted it into SQL text
// instead of binding it.
const std::string kNastyText = "a'b\"c; DROP TABLE prefs; --";

struct Sample {
    std::string key;
    PrefValue value;
};

std::vector<Sample> samples() {
    using std::numeric_limits;
    // Covers the limits of each type and the awkward keys: quotes, non-ASCII text, the empty key
    // and an embedded NUL. The strings with a NUL pass their length explicitly (12 and 4), as the
    // constructor would otherwise stop at the NUL. All keys must stay distinct, since one test
    // compares the number of entries with the number of samples.
    return {
        {"zero", 0},
        {"int.max", numeric_limits<int>::max()},
        {"int.min", numeric_limits<int>::min()},
        {"float.one", 1.0f},
        {"float.negzero", -0.0f},
        {"float.subnormal", numeric_limits<float>::denorm_min()},
        {"float.max", numeric_limits<float>::max()},
        {"float.lowest", numeric_limits<float>::lowest()},
        {"float.inf", numeric_limits<float>::infinity()},
        {"float.neginf", -numeric_limits<float>::infinity()},
        {"float.nan", numeric_limits<float>::quiet_NaN()},
        {"float.third", 1.0f / 3.0f},
        {"string.empty", std::string()},
        {"string.nasty", kNastyText},
        {"string.unicode", "Mécha — 機械 🤖"},
        {"string.nul", std::string("before\0after", 12)},
        {"string.numeric", "12"},
        {"string.large", std::string(1 << 20, 'x')},
        {kNastyText, 7},
        {"ключ 鍵 🔑", 8},
        {"", 9},
        {std::string("k\0ey", 4), 10},
    };
}

TEST_P(PrefStoreTest, MissingKeysReturnTheCallersDefault) {
    EXPECT_FALSE(store_->hasKey("coins"));
    EXPECT_EQ(store_->getInt("coins"), 0);
    EXPECT_EQ(store_->getInt("coins", -5), -5);
    EXPECT_EQ(store_->getFloat("volume"), 0.0f);
    EXPECT_EQ(store_->getFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store_->getString("name"), "");
    EXPECT_EQ(store_->getString("name", "pilot"), "pilot");
}

TEST_P(PrefStoreTest, ValuesRoundTripExactly) {
    const auto all = samples();
    for (const auto& s : all) set(*store_, s.key, s.value);
    // Read back only after everything is written, so keys that collide
    // (e.g. at an embedded NUL) would show up.
    for (const auto& s : all) {
        SCOPED_TRACE("key \"" + s.key + "\"");
        expectStored(*store_, s.key, s.value);
    }
    // A store that cut the key "k\0ey" at its NUL would have created this one.
    EXPECT_FALSE(store_->hasKey("k"));
}

// What a replay copies to start from the same store.
TEST_P(PrefStoreTest, EntriesCarryEveryValueToAnotherStore) {
    const auto all = samples();
    for (const auto& s : all) set(*store_, s.key, s.value);
    const auto entries = store_->entries();
    // The count catches entries that were dropped, merged or listed twice, which reading single
    // keys would not show.
    EXPECT_EQ(entries.size(), all.size());
    MemoryPrefStore copy;
    // The copy uses the setter for the type each entry holds, so an entry that came back with
    // another type fails the comparison below.
    for (const auto& [key, value] : entries) set(copy, key, value);
    for (const auto& s : all) {
        SCOPED_TRACE("key \"" + s.key + "\"");
        expectStored(copy, s.key, s.value);
    }
}

TEST_P(PrefStoreTest, ReadingAsAnotherTypeReturnsTheDefault) {
    store_->setInt("i", 12);
    store_->setFloat("f", 12.0f);
    store_->setString("s", "12");

    // Types are never converted, not even where it would be exact (12 to 12.0) or where the text
    // looks like a number.
    EXPECT_EQ(store_->getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store_->getString("i", "def"), "def");
    EXPECT_EQ(store_->getInt("f", -1), -1);
    EXPECT_EQ(store_->getString("f", "def"), "def");
    EXPECT_EQ(store_->getInt("s", -1), -1);
    EXPECT_EQ(store_->getFloat("s", -1.0f), -1.0f);
}

TEST_P(PrefStoreTest, WritingReplacesTheValueAndItsType) {
    // Starts with a plain overwrite of the same type and then changes type at each step, including
    // to an empty string and to zero, which must still count as stored values.
    const PrefValue sequence[] = {1, 2, 2.5f, std::string("three"), 4, std::string(), 0.0f};
    for (const auto& value : sequence) {
        set(*store_, "slot", value);
        expectStored(*store_, "slot", value);
    }
    // The slot now holds 0.0f, so neither the earlier int nor the earlier string may still be
    // readable.
    EXPECT_EQ(store_->getInt("slot", -1), -1);
    EXPECT_EQ(store_->getString("slot", "def"), "def");
}

TEST_P(PrefStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store_->setInt("coins", 100);
    store_->setString(kNastyText, "x");
    store_->setFloat("volume", 0.5f);

    store_->deleteKey(kNastyText);
    // Deleting a key that does not exist is no error. With SQLite an error report would fail the
    // test through the handler set when the store was made.
    store_->deleteKey("never-set");

    EXPECT_FALSE(store_->hasKey(kNastyText));
    EXPECT_EQ(store_->getString(kNastyText, "gone"), "gone");
    EXPECT_EQ(store_->getInt("coins"), 100);
    EXPECT_EQ(store_->getFloat("volume"), 0.5f);

    // A deleted key must be usable again, and with a different type than before.
    store_->setInt(kNastyText, 3);
    EXPECT_EQ(store_->getInt(kNastyText), 3);
}

TEST_P(PrefStoreTest, DeleteAllEmptiesTheStoreAndLeavesItUsable) {
    for (const auto& s : samples()) set(*store_, s.key, s.value);
    store_->deleteAll();
    // Each call to samples() builds the same list again, so these are the keys written above.
    for (const auto& s : samples()) EXPECT_FALSE(store_->hasKey(s.key)) << s.key;

    store_->setInt("coins", 1);
    EXPECT_EQ(store_->getInt("coins"), 1);
}

// Runs each test once per backend. The name becomes part of the test's name, so it must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
