/*
 * Checks the text functions, which take UTF-8 strings but measure lengths and positions in UTF-16
 * units. Most tests run tables of cases, and many use the same mixed string, whose characters take
 * one to four bytes and one or two units. That makes a position counted in bytes or code points
 * give a visibly different answer.
 */
#include <gtest/gtest.h>

#include "runtime/Text.h"

namespace t = rt::text;

namespace {

// "é" is one unit, "€" one, "😀" (U+1F600) two.
const std::string MIXED = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";

TEST(Text, LengthCountsUtf16Units) {
    struct Case {
        std::string in;
        rt::Int units;
    } cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}, {MIXED, 6}};
    for (const auto& c : cases) EXPECT_EQ(t::length(c.in), c.units) << c.in;
}

TEST(Text, CharCodeAtGivesUnitsAndSurrogates) {
    // The emoji fills units 3 and 4: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits give
    // 0xD83D and lower ten 0xDE00. Index 6 is one past the end and has no value.
    std::vector<std::optional<rt::Int>> expected = {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 'z', std::nullopt};
    for (rt::Int i = 0; i < static_cast<rt::Int>(expected.size()); ++i)
        EXPECT_EQ(t::charCodeAt(MIXED, i), expected[i]);
    EXPECT_EQ(t::charCodeAt(MIXED, -1), std::nullopt);
    EXPECT_EQ(t::charAt(MIXED, 1), "\xC3\xA9");
    EXPECT_EQ(t::charAt("ab", 2), "");
    EXPECT_EQ(t::fromCharCode(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(t::fromCharCode(65), "A");
}

TEST(Text, SubstrAndSubstring) {
    struct Case {
        std::string s;
        rt::Int pos;
        std::optional<rt::Int> len;
        std::string out;
    } cases[] = {
        {"hello", 1, 3, "ell"},
        {"hello", -3, {}, "llo"},
        {"hello", -9, 2, "he"},
        {"hello", 5, {}, ""},
        {"hello", 2, -1, ""},
        {"hello", 3, 99, "lo"},
        {MIXED, 1, 2, "\xC3\xA9\xE2\x82\xAC"},
        {MIXED, 3, 2, "\xF0\x9F\x98\x80"},
        {MIXED, -1, {}, "z"},
    };
    // A negative start counts from the end and stops at the beginning: in "hello", -3 starts at 2
    // and -9 at 0. A length past the end is cut short.
    for (const auto& c : cases) EXPECT_EQ(t::substr(c.s, c.pos, c.len), c.out) << c.s << " " << c.pos;
    // Reversed bounds are swapped, so this takes units 1 up to 3.
    EXPECT_EQ(t::substring("hello", 3, 1), "el");
    // Unlike substr, a negative bound here counts as 0.
    EXPECT_EQ(t::substring("hello", -2, 2), "he");
    // Cutting a pair leaves a lone surrogate, still one unit long.
    std::string half = t::substr(MIXED, 3, 1);
    EXPECT_EQ(t::length(half), 1);
    EXPECT_EQ(t::charCodeAt(half, 0), 0xD83D);
}

TEST(Text, IndexOfCountsUnits) {
    EXPECT_EQ(t::indexOf("abcabc", "c"), 2);
    EXPECT_EQ(t::indexOf("abcabc", "c", 3), 5);
    EXPECT_EQ(t::indexOf("abc", "x"), -1);
    EXPECT_EQ(t::indexOf("abc", "", 9), -1);
    EXPECT_EQ(t::indexOf(MIXED, "z"), 5);
    EXPECT_EQ(t::lastIndexOf("abcabc", "b"), 4);
    // The start limits where a match may begin: of the matches at 1 and 4, only 1 is not beyond 3.
    EXPECT_EQ(t::lastIndexOf("abcabc", "b", 3), 1);
    // The six units before the added character put it at 6; a byte offset would be 11.
    EXPECT_EQ(t::lastIndexOf(MIXED + "\xC3\xA9", "\xC3\xA9"), 6);
}

TEST(Text, CompareByCodeUnit) {
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {"a", "b", -1},
        {"ab", "a", 1},  // a prefix sorts first
        {"", "a", -1},
        {"same", "same", 0},
        {"Z", "a", -1},
        {"\xC3\xA9", "z", 1},
        // U+FF5E sorts after U+1F600 by code point but before it by UTF-16 unit (0xD83D < 0xFF5E).
        {"\xF0\x9F\x98\x80", "\xEF\xBD\x9E", -1},
        {"x\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x81", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t::compare(c.a, c.b), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign exactly, or sorting would be inconsistent.
        EXPECT_EQ(t::compare(c.b, c.a), -c.sign) << c.b << " vs " << c.a;
    }
    std::string a = "a";
    // Null sorts before any text, and two nulls are equal.
    EXPECT_LT(t::compare(nullptr, &a), 0);
    EXPECT_GT(t::compare(&a, nullptr), 0);
    EXPECT_EQ(t::compare(nullptr, nullptr), 0);
}

TEST(Text, Helpers) {
    EXPECT_EQ(t::split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(t::split("ab", ""), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t::split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(t::replace("a.b.c", ".", "_"), "a_b_c");
    // An empty pattern matches between characters, not at either end.
    EXPECT_EQ(t::replace("ab", "", "-"), "a-b");
    EXPECT_EQ(t::trim(" \t x y \n"), "x y");
    // Only ASCII letters change case; the accented letter stays as it is.
    EXPECT_EQ(t::toUpperCase("abc\xC3\xA9"), "ABC\xC3\xA9");
    EXPECT_TRUE(t::startsWith("config-desktop", "config-"));
    EXPECT_TRUE(t::endsWith("file.mbs", ".mbs"));
}

TEST(Text, Utf8FromOutsideIsMadeSafe) {
    EXPECT_TRUE(t::isValidUtf8(MIXED));
    EXPECT_TRUE(t::isValidUtf8("\xEF\xBF\xBD"));  // U+FFFD itself
    // The first literals are split after \xFF because the following b is a hex digit and would
    // otherwise join the escape.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},                  // truncated sequence
        {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD"},          // encoded surrogate
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(t::isValidUtf8(c.in));
        EXPECT_EQ(t::fromUtf8Lossy(c.in), c.out);
    }
    EXPECT_EQ(t::fromUtf16(t::toUtf16(MIXED)), MIXED);
}

}  // namespace
