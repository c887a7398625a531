/*
 * Checks that equal seeds repeat a sequence and that drawn values stay within their bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.range(0, 1000));
        sb.push_back(b.range(0, 1000));
        sc.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // The range 3 to 7 holds four values, and 2000 draws make it all but certain that each turns
    // up.
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives the lower bound back.
    for (auto [lo, hi] : {std::pair{5, 5}, std::pair{5, 2}}) EXPECT_EQ(r.range(lo, hi), lo);
    // The width of this range does not fit an int, so it must be computed without overflow.
    int extreme = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(extreme, INT32_MAX);
}

TEST(RandomTest, FloatRangeIsInclusiveAndCircleIsInside) {
    Random r(9);
    for (int i = 0; i < 2000; ++i) {
        float v = r.range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
        ASSERT_LE(r.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}
