/*
 * Exercises the game attribute store through direct calls and calls by name, sharing one set of
 * values between the two. Values are written in one scene and read back after entering another, so
 * the order of write, scene change and read is the point of the first test.
 */
#include <string>
#include <vector>

#include "BareSceneGame.h"
#include "StaticsOrder.h"
#include "runtime/Array.h"
#include "tindral/behavior/api/ScriptGameAttributes.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptGameAttributes;
using rt::Dynamic;

using ScriptGameAttributesGame = BareSceneGame;

TEST_F(ScriptGameAttributesGame, GameAttributesAreStoredAsGivenAndOutliveTheScene) {
    EXPECT_EQ(ScriptGameAttributes::getGameAttribute("Best"), Dynamic(1200));
    EXPECT_EQ(callByName("getGameAttribute", {Dynamic("Player")}), Dynamic("Ember"));
    EXPECT_TRUE(ScriptGameAttributes::getGameAttribute("Nothing").isNull());

    auto list = rt::Array<rt::Int>::make();
    callByName("setGameAttribute", {Dynamic("Levels"), Dynamic(list)});
    ScriptGameAttributes::setGameAttribute("Best", Dynamic("high"));  // no conversion to the old kind
    // Storing a null value reads back as null, just like the name "Nothing" above.
    ScriptGameAttributes::setGameAttribute("Score", Dynamic());
    enter(1);
    EXPECT_EQ(ScriptGameAttributes::getGameAttribute("Levels").as<rt::Array<rt::Int>>(), list);
    EXPECT_EQ(ScriptGameAttributes::getGameAttribute("Best"), Dynamic("high"));
    EXPECT_TRUE(ScriptGameAttributes::getGameAttribute("Score").isNull());
}

TEST(ScriptGameAttributesTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    expectStaticsRun({"getGameAttribute", "setGameAttribute"});
}

}  // namespace
}  // namespace tindral::test
