#include <string>
#include <vector>

#include "BareSceneGame.h"
#include "StaticsOrder.h"
#include "tindral/behavior/api/ScriptAtlases.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptAtlases;
using rt::Dynamic;

using ScriptAtlasesGame = BareSceneGame;

// Atlas 0 is loaded for every scene; atlas 1 belongs to the first scene. Requests wait for the next scene load.
TEST_F(ScriptAtlasesGame, AtlasRequestsTakeEffectAtTheNextSceneLoad) {
    EXPECT_TRUE(ScriptAtlases::atlasIsLoaded(0));
    EXPECT_TRUE(ScriptAtlases::atlasIsLoaded(1));
    EXPECT_FALSE(ScriptAtlases::atlasIsLoaded(7));
    EXPECT_FALSE(callByName("atlasIsLoaded", {Dynamic(-1)}).toBool());

    ScriptAtlases::unloadAtlas(1);
    EXPECT_TRUE(ScriptAtlases::atlasIsLoaded(1));
    enter(0);
    EXPECT_FALSE(ScriptAtlases::atlasIsLoaded(1));  // dropped although the scene lists it
    enter(0);
    EXPECT_TRUE(ScriptAtlases::atlasIsLoaded(1));  // the request was for one load only

    enter(1);
    EXPECT_FALSE(ScriptAtlases::atlasIsLoaded(1));
    callByName("loadAtlas", {Dynamic(1)});
    EXPECT_FALSE(ScriptAtlases::atlasIsLoaded(1));
    enter(1);
    EXPECT_TRUE(ScriptAtlases::atlasIsLoaded(1));
    EXPECT_TRUE(ScriptAtlases::atlasIsLoaded(0));
}

TEST(ScriptAtlasesTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    expectStaticsRun({"loadAtlas", "unloadAtlas", "atlasIsLoaded"});
}

}  // namespace
}  // namespace tindral::test
