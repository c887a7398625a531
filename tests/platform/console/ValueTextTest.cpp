/*
 * Covers the conversion between console text and typed values in both directions of use: comparing
 * a value with text for expect, and parsing text into a value of a given kind for set and call.
 * The comparison tests share one table type, and the parsing tests go from single numbers up to
 * whole values that need a world to look objects up in. Text that does not fit either yields an
 * empty optional from the small parsers or a ConsoleError from the larger functions.
 */
#include "platform/console/ValueText.h"

#include <gtest/gtest.h>

#include "platform/console/ConsoleError.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// The op must be one that parseCompareOp accepts, because the tests dereference its result
// unchecked. The test for refused comparisons does not read holds.
struct CompareCase {
    Value actual;
    const char* op;
    const char* expected;
    bool holds;
};

TEST(CompareValue, NumbersVectorsAndText) {
    const CompareCase cases[] = {
        {3, "==", "3", true},
        {3, "==", "3.0", true},
        {3, "<", "2.5", false},
        {3, ">=", "3", true},
        {-2, "<", "-1", true},
        // Floats as printed: sums that miss by rounding still compare equal.
        {0.1f + 0.2f, "==", "0.3", true},
        {1000000.0f, "==", "1000050", true},  // relative tolerance
        {1.001f, "==", "1", false},
        {1.001f, "!=", "1", true},
        // Exactly one of <, ==, > holds near the tolerance.
        {0.99999f, "<", "1", false},
        {0.99999f, "<=", "1", true},
        {0.99999f, ">", "1", false},
        {1.5f, ">", "1", true},
        {true, "==", "true", true},
        {true, "==", "1", true},
        {false, "!=", "true", true},
        {std::string("two words"), "==", "two words", true},
        {std::string("a"), "!=", "b", true},
        {Vec3{1, 2, 3}, "==", "(1, 2, 3)", true},
        {Vec3{1, 2, 3}, "==", "1,2,3.00001", true},
        {Vec3{1, 2, 3}, "!=", "(1, 2, 4)", true},
        {Ref<GameObject>(), "==", "null", true},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(compareValue(c.actual, *parseCompareOp(c.op), c.expected), c.holds)
            << formatValue(c.actual) << " " << c.op << " " << c.expected;
    }
}

// These throw instead of returning false, so that a mistyped expectation shows up as a mistake in
// the script and not as a failed check. Bools, like text, have no order.
TEST(CompareValue, RefusesWhatCannotBeCompared) {
    const CompareCase cases[] = {
        {3, "==", "three", false},           {1.5f, "<", "nan", false},
        {true, "==", "yes", false},          {true, "<", "true", false},
        {std::string("a"), "<", "b", false}, {Vec3{1, 2, 3}, "==", "(1, 2)", false},
    };
    for (const CompareCase& c : cases) {
        EXPECT_THROW(compareValue(c.actual, *parseCompareOp(c.op), c.expected), ConsoleError)
            << formatValue(c.actual) << " " << c.op << " " << c.expected;
    }
    EXPECT_FALSE(parseCompareOp("=").has_value());
}

TEST(ParseValue, StrictNumbersAndBools) {
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("-7"), -7);
    // The whole text must be a number, without even a leading space. The last entry has eleven
    // digits and does not fit an int.
    for (const char* bad : {"", "7x", "7.0", " 7", "99999999999"}) {
        EXPECT_FALSE(parseInt(bad).has_value()) << bad;
    }
    EXPECT_EQ(parseFloat("2.5"), 2.5f);
    EXPECT_EQ(parseFloat("-1e3"), -1000.0f);
    // A NaN or infinity in a field or preference would spread silently.
    for (const char* bad : {"nan", "inf", "-inf", "1e40", "1.5.2", "."}) {
        EXPECT_FALSE(parseFloat(bad).has_value()) << bad;
    }
    for (const char* bad : {"True", "yes", "2", ""}) {
        EXPECT_FALSE(parseBool(bad).has_value()) << bad;
    }
}

TEST(ParseValue, ByKind) {
    World world;
    // Object values are resolved by name among the objects of the world, so a scene with a target
    // must be loaded first.
    world.scenes().add("S", 0, [](Scene& s) { s.createObject("Target"); });
    world.scenes().loadNow("S");

    EXPECT_EQ(parseValueAs(world, ValueKind::Enum, "", "2").as<int>(), 2);
    Vec3 v = parseValueAs(world, ValueKind::Vec3, "", " ( 1.5, -2 ,3 ) ").as<Vec3>();
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(parseValueAs(world, ValueKind::Object, "", "Target").as<Ref<GameObject>>()->name(),
              "Target");
    EXPECT_TRUE(parseValueAs(world, ValueKind::Object, "", "null").as<Ref<GameObject>>().isNull());
    // With no fixed kind the text itself decides: a whole number, then a fraction, then a bool,
    // and otherwise plain text. "Target" stays a string here although an object of that name
    // exists.
    EXPECT_EQ(parseValueAs(world, ValueKind::Other, "value", "4").as<int>(), 4);
    EXPECT_EQ(parseValueAs(world, ValueKind::Other, "value", "0.5").as<float>(), 0.5f);
    EXPECT_EQ(parseValueAs(world, ValueKind::Other, "value", "true").as<bool>(), true);
    EXPECT_EQ(parseValueAs(world, ValueKind::Other, "value", "Target").as<std::string>(), "Target");

    struct Bad {
        ValueKind kind;
        const char* text;
        const char* message;
    };
    const Bad bad[] = {
        {ValueKind::Int, "1.5", "expected an integer, got '1.5'"},
        {ValueKind::Vec3, "1,2", "expected 3 numbers like (1, 2, 3), got '1,2'"},
        {ValueKind::Vec2, "1,x", "expected 2 numbers like (1, 2, 3), got '1,x'"},
        {ValueKind::Object, "Nobody", "no object named 'Nobody'"},
        {ValueKind::List, "1", "a list cannot be given as text"},
        {ValueKind::Record, "1", "a record cannot be given as text"},
    };
    for (const Bad& b : bad) {
        try {
            parseValueAs(world, b.kind, "", b.text);
            // Without this line a value that is wrongly accepted would skip the catch block and
            // the test would pass.
            ADD_FAILURE() << b.text << " was accepted";
        } catch (const ConsoleError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

}  // namespace
}  // namespace engine
