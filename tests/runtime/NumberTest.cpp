/*
 * Fixes the number rules of the runtime: wrapping 32-bit integers, conversion from double,
 * rounding, text output, parsing and division. The tables include NaN, infinities and values out
 * of range, where a plain C++ cast is undefined, so these results have to be produced deliberately
 * and stay exact.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "runtime/Error.h"
#include "runtime/Number.h"

namespace {

constexpr double QNAN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The build must wrap signed overflow: Int relies on it.
TEST(Number, SignedOverflowWraps) {
    // Reading through volatile keeps the compiler from working out the sum while building.
    volatile rt::Int x = INT_MAX;
    EXPECT_EQ(x + 1, INT_MIN);
    volatile rt::Int y = 65536;
    // 65536 squared is 2^32, whose low 32 bits are all 0.
    EXPECT_EQ(y * y, 0);
}

TEST(Number, ToIntTable) {
    // The fraction is cut toward zero and the low 32 bits are kept: 3000000000 - 4294967296 =
    // -1294967296. NaN gives INT_MIN, while infinities and values beyond 64 bits give 0.
    struct Case {
        double in;
        rt::Int out;
    } cases[] = {
        {0.0, 0},
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {2147483648.0, INT_MIN},  // low 32 bits of 2^31
        {4294967296.0, 0},        // 2^32
        {4294967297.5, 1},
        {3000000000.0, -1294967296},
        {-3000000000.0, 1294967296},
        {1e300, 0},  // beyond 64 bits
        {QNAN, INT_MIN},
        {-QNAN, INT_MIN},
        {INF, 0},
        {-INF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::toInt(c.in), c.out) << c.in;
}

TEST(Number, RoundIsFloorOfXPlusHalf) {
    // Ties go up, not away from zero: -2.5 + 0.5 is -2, whose floor is -2, where std::round would
    // give -3.
    struct Case {
        double in;
        rt::Int out;
    } cases[] = {{0.5, 1}, {1.49, 1}, {-0.5, 0}, {-1.5, -1}, {-2.5, -2}, {2.5, 3}, {QNAN, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(rt::round(c.in), c.out) << c.in;
    EXPECT_EQ(rt::fround(-2.5), -2.0);
}

TEST(Number, FloatToString) {
    // Output has at most 15 significant digits, so 123456789012345678 is rounded and does not
    // survive a round trip. The sign of NaN is dropped.
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {1.0, "1"},
        {0.5, "0.5"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {1e20, "1e+20"},
        {1.5e-7, "1.5e-07"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {1.0 / 3, "0.333333333333333"},
        {INF, "inf"},
        {-INF, "-inf"},
        {QNAN, "nan"},
        {-QNAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::floatToString(c.in), c.out);
}

TEST(Number, ParseInt) {
    // Parsing stops at the first character that does not fit, so 12px gives 12 and 1e3 gives 1.
    // Text without a leading digit gives no value, while 0x without hex digits gives 0. Large
    // values wrap: 4294967297 is 2^32 + 1 and gives 1.
    struct Case {
        const char* in;
        std::optional<rt::Int> out;
    } cases[] = {
        {"7", 7},     {" 7", 7},      {"\t-12", -12}, {"+3", 3},         {"2.5", 2},         {"12px", 12}, {"0x1F", 31},
        {"0X1f", 31}, {"-0x10", -16}, {"0x", 0},      {"0xg", 0},        {"abc", {}},        {"", {}},     {"-", {}},
        {" ", {}},    {".25", {}},    {"1e3", 1},     {"4294967297", 1}, {"0xFFFFFFFF", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::parseInt(c.in), c.out) << '"' << c.in << '"';
}

TEST(Number, ParseFloat) {
    // An incomplete exponent is dropped, so 1e+ gives 1. Hex is not read here: 0x10 stops after
    // the 0. Overflow gives a signed infinity and underflow gives 0.
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {".25", 0.25}, {"1e3", 1000}, {" 7", 7},   {"-2.5e-1x", -0.25}, {"5.", 5},         {"+4", 4},     {"1e", 1},
        {"1e+", 1},    {"12abc", 12}, {"0x10", 0}, {"1e999", INF},     {"-1e999", -INF}, {"1e-999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::parseFloat(c.in), c.out) << '"' << c.in << '"';
    // NaN signals that nothing could be parsed. The words inf and nan are refused, although strtod
    // would accept them.
    for (const char* bad : {"abc", "", ".", "-", "e5", "inf", "nan", " "}) {
        EXPECT_TRUE(std::isnan(rt::parseFloat(bad))) << '"' << bad << '"';
    }
}

TEST(Number, IntegerDivisionAndRemainder) {
    // Division cuts toward zero and the remainder takes the sign of the dividend: -7 = 2 * -3 - 1.
    EXPECT_EQ(rt::idiv(7, 2), 3);
    EXPECT_EQ(rt::idiv(-7, 2), -3);
    EXPECT_EQ(rt::imod(-7, 2), -1);
    EXPECT_EQ(rt::imod(7, -2), 1);
    // The true quotient, 2^31, does not fit an Int, and the x86 divide instruction traps on it, so
    // this pair cannot simply be divided.
    EXPECT_EQ(rt::idiv(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(rt::imod(INT_MIN, -1), 0);
    // A zero divisor gives the same text from both functions, so idiv reports Mod as well.
    for (auto op : {&rt::idiv, &rt::imod}) {
        try {
            op(5, 0);
            ADD_FAILURE() << "no error";
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "Mod by 0 Error.");
        }
    }
}

}  // namespace
