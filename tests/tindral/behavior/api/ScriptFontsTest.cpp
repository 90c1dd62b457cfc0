/*
 * Checks font lookup by id against the running sample game, both directly and through the by-name
 * call table, which has to hand back the same font object.
 */
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "StaticsOrder.h"
#include "tindral/behavior/api/ScriptFonts.h"
#include "tindral/models/Font.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptFonts;
using rt::Dynamic;

using ScriptFontsGame = ScriptApiGame;

TEST_F(ScriptFontsGame, FontsById) {
    auto font = ScriptFonts::getFont(5);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Score Font");
    EXPECT_EQ(callByName("getFont", {Dynamic(5)}).as<models::Font>(), font);
    // An id that yields no font gives null, not an error.
    for (rt::Int notAFont : {6, 2, 999, -1}) EXPECT_EQ(ScriptFonts::getFont(notAFont), nullptr) << notAFont;
}

TEST(ScriptFontsTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    expectStaticsRun({"getFont"});
}

}  // namespace
}  // namespace tindral::test
