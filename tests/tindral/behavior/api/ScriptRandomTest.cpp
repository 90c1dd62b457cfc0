/*
 * Replaces the random source with fixed draws to check the exact results of the script random
 * functions at the edges of their ranges, then uses the seeded generator to check the spread. The
 * source is static, so the fixture removes it after each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/system/Random.h"
#include "tindral/behavior/api/ScriptRandom.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptRandom;
using rt::Dynamic;

// The largest double below 1, since doubles just under 1 are half an epsilon apart. It stands for
// the highest draw of a source that never reaches 1.
constexpr double JUST_BELOW_ONE = 1.0 - std::numeric_limits<double>::epsilon() / 2;

class ScriptRandomTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Random::setSource(nullptr); }
    void draws(double r) {
        // r is captured by value because the source outlives this call.
        platform::Random::setSource([r] { return r; });
    }
};

TEST_F(ScriptRandomTest, RandomIntCoversItsWholeRangeAndNeverLeavesIt) {
    const rt::Int MIN = std::numeric_limits<rt::Int>::min(), MAX = std::numeric_limits<rt::Int>::max();
    struct Case {
        rt::Int low, high;
        double r;
        rt::Int expected;
    };
    // The bounds may come in either order. For 3 and 1 with r = 0.34 there are three values, 0.34
    // * 3 = 1.02, so the result is 1 + 1 = 2. From MIN to MAX the number of values does not fit in
    // an Int, which these cases would expose as a wrapped result.
    const Case cases[] = {
        {3, 1, 0.0, 1},           {3, 1, 0.34, 2},         {3, 1, JUST_BELOW_ONE, 3},  {5, 5, 0.9, 5},
        {-2, 2, 0.5, 0},          {MIN, MAX, 0.0, MIN},    {MIN, MAX, JUST_BELOW_ONE, MAX},
        {MAX, MIN, 0.5, 0},       {MAX, MAX, 0.99, MAX},   {MIN, MIN, 0.99, MIN},      {MIN, 0, JUST_BELOW_ONE, 0},
        {0, MAX, JUST_BELOW_ONE, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high) + " r=" + std::to_string(c.r));
        draws(c.r);
        EXPECT_EQ(ScriptRandom::randomInt(c.low, c.high), c.expected);
    }
    // Every value of a small range comes out, and nothing else.
    platform::Random::setSource(nullptr);
    // The fixed seed makes the counts repeatable. About 100 of the 300 draws fall on each value,
    // so the limit of 50 leaves a wide margin.
    platform::Random::seed(7);
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i) {
        rt::Int v = ScriptRandom::randomInt(3, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        ++seen[static_cast<std::size_t>(v - 1)];
    }
    for (int n : seen) EXPECT_GT(n, 50);

    draws(0.25);
    // A quarter of the way from the lower bound: -2 + 0.25 * 4 = -1, again with the bounds
    // swapped.
    EXPECT_DOUBLE_EQ(ScriptRandom::randomFloatBetween(2, -2), -1);
    EXPECT_DOUBLE_EQ(ScriptRandom::randomFloat(), 0.25);
    draws(JUST_BELOW_ONE);
    // The upper bound itself is excluded, unlike in randomInt.
    EXPECT_LT(ScriptRandom::randomFloatBetween(2, -2), 2);
    // Missing bounds count as 0, so even the highest draw gives 0.
    EXPECT_EQ(callByName("randomInt", {Dynamic(), Dynamic()}).toInt(), 0);
}

}  // namespace
}  // namespace tindral::test
