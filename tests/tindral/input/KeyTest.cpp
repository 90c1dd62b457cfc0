/*
 * Checks the key tables from both ends: keyFromName turns a constant-style name into a code, and
 * nameOfKey turns a code into the text shown to a player. The two vocabularies differ, so NUMBER_1
 * goes in and 1 comes out. The tests therefore pin each direction by itself first, and then the
 * names for which both agree.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tindral/Key.h"

namespace tindral {
namespace {

TEST(KeyNames, TheNameTableReadsBothWays) {
    // Every row is a name of its own, and the map holds exactly the rows.
    std::set<std::string> names;
    for (const auto& row : Key::keyNameRows()) {
        // The second part of insert's result is false for a name already in the set, so a repeated
        // row fails here under its own name.
        EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
        EXPECT_EQ(Key::keyFromName(std::string(row.name)), row.value) << row.name;
    }
    EXPECT_EQ(names.size(), 101u);
    EXPECT_EQ(Key::keyboardNameMap->count(), 101);

    struct Case {
        const char* name;
        rt::Int code;
    } byName[] = {
        {"NUMBER_1",            49 },
        {"LEFT",                37 },
        {"A",                   65 },
        {"ESCAPE",              27 },
        {"CAPS_LOCK",           20 },
        {"QUOTE",               222},
        {"left",                0  },
        {"DIGIT_1",             0  },
        {"",                    0  },
        {"LEFT_SQUARE_BRACKET", 0  }
    };
    // Lookup is exact and case-sensitive, and a name without a row, the empty one included, gives
    // 0.
    for (const auto& c : byName) EXPECT_EQ(Key::keyFromName(c.name), c.code) << c.name;

    struct Display {
        rt::Int code;
        std::string name;
    } byCode[] = {
        {65,  "A"              },
        {112, "F1"             },
        {122, "F11"            },
        {126, "F15"            },
        {96,  "NUMPAD 0"       },
        {97,  "NUMPAD 1"       },
        {106, "NUMPAD MULTIPLY"},
        {108, "NUMPAD ENTER"   },
        {20,  "CAPS LOCK"      },
        {33,  "PAGE UP"        },
        {48,  "0"              },
        {18,  std::string(1,     '\x12')},
        {186,   "\xC2\xBA"                 },
        {-1,   "" }
    };
    // Codes 18 and 186 come back as the character of that number, 186 as the two UTF-8 bytes of
    // U+00BA, and -1 gives empty text.
    for (const auto& c : byCode) EXPECT_EQ(Key::nameOfKey(c.code), c.name) << c.code;
}

TEST(KeyNames, NamesSurviveTheRoundTripWhereDisplayAndMapAgree) {
    for (const char* name :
         {"A",      "Z",     "F1",  "F15",  "BACKSPACE", "TAB", "ENTER", "COMMAND", "SHIFT",  "CONTROL",
          "ESCAPE", "SPACE", "END", "HOME", "LEFT",      "UP",  "RIGHT", "DOWN",    "INSERT", "DELETE"})
        EXPECT_EQ(Key::nameOfKey(Key::keyFromName(name)), name);
    EXPECT_EQ(Key::nameOfKey(Key::keyFromName("NUMBER_1")), "1");
    // Every display row names a key of the map.
    for (const auto& row : Key::displayNameRows()) {
        bool found = false;
        for (const auto& key : Key::keyNameRows()) found = found || key.value == row.value;
        EXPECT_TRUE(found) << row.name;
    }
}

}  // namespace
}  // namespace tindral
