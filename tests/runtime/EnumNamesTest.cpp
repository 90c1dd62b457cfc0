/*
 * Checks a constant table of names and values that is read in both directions. Reading from value
 * to name takes the first matching row, so the order of rows decides which name is printed. The
 * same template also maps names to function pointers.
 */
#include <gtest/gtest.h>

#include "runtime/EnumNames.h"

namespace {

// UNNAMED has no row in the table, which exercises lookups that find nothing.
enum class Colour { RED, GREEN, BLUE, UNNAMED };

// GREEN has two names: it prints as the first.
// clang-format off
constexpr auto COLOURS = rt::enumNames<Colour>({
    {"red",   Colour::RED},
    {"green", Colour::GREEN},
    {"blue",  Colour::BLUE},
    {"lime",  Colour::GREEN},
});
// clang-format on

// Usable where a constant is needed.
static_assert(COLOURS.value("blue") == Colour::BLUE);
static_assert(COLOURS.nameOr(Colour::RED, "") == "red");
// Rows are counted, not distinct values: the second name for GREEN makes it four.
static_assert(COLOURS.size() == 4);

TEST(EnumNames, ReadsBothWaysExactlyAndFirstRowWins) {
    struct Case {
        const char* name;
        std::optional<Colour> value;
    };
    // A different case or a trailing space is enough to find nothing.
    const Case cases[] = {
        {"red", Colour::RED},  {"lime", Colour::GREEN}, {"green", Colour::GREEN},
        {"Red", std::nullopt}, {"red ", std::nullopt},  {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(COLOURS.value(c.name), c.value) << c.name;

    EXPECT_EQ(COLOURS.name(Colour::GREEN), "green");
    EXPECT_EQ(COLOURS.name(Colour::UNNAMED), std::nullopt);
    EXPECT_EQ(COLOURS.nameOr(Colour::UNNAMED, "none"), "none");
    EXPECT_EQ(COLOURS.valueOr("purple", Colour::BLUE), Colour::BLUE);
}

TEST(EnumNames, RowsAreListedInTableOrder) {
    std::string listed;
    for (const auto& row : COLOURS) listed += std::string(row.name) + ",";
    // The alias lime is listed too, although name does not return it for GREEN.
    EXPECT_EQ(listed, "red,green,blue,lime,");
}

TEST(EnumNames, MapsNamesToFunctions) {
    struct Point {
        int x, y;
    };
    using Make = Point (*)();
    // clang-format off
    constexpr auto MAKERS = rt::enumNames<Make>({
        {"origin",
         [] {
             // Without a capture the lambda converts to the plain pointer type Make; with one, the
             // row would not compile.
             return Point{0, 0};
         }},
        {"unit",
         [] {
             return Point{1, 1};
         }},
    });
    // clang-format on
    ASSERT_TRUE(MAKERS.value("unit"));
    // The lookup gives an optional function pointer, which is first unwrapped and then called.
    EXPECT_EQ((*MAKERS.value("unit"))().x, 1);
    EXPECT_FALSE(MAKERS.value("far"));
}

}  // namespace
