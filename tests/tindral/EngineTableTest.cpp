/*
 * Checks the engine as scripts see it, through its reflection table: which names it offers and in
 * what order, and what happens when statics, conversions and instance operations are reached by
 * name. Values cross that border as rt::Dynamic, and the tests then read the C++ members to show
 * that both ways reach the same storage. The statics outlive a single test, so a test that changes
 * physicsScale or its neighbours has to put them back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/IntHashMap.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "tindral/Engine.h"
#include "tindral/models/Region.h"
#include "tindral/models/Terrain.h"

namespace {

using tindral::Engine;

TEST(EngineTable, StaticsInDeclarationOrderAndResetToTheirStart) {
    const rt::Class& cls = Engine::staticClass();
    // The list holds static variables and static functions together, variables at the front and
    // functions at the back. This test looks at the front part, and the next one at the tail.
    auto statics = cls.listStatics();
    ASSERT_GE(statics.size(), 5u);
    // A prefix is compared rather than the whole list, so a static added further back does not
    // disturb this check.
    EXPECT_EQ((std::vector<std::string>(statics.begin(), statics.begin() + 4)),
              (std::vector<std::string>{"NO_PHYSICS", "DEBUG_DRAW", "IMG_BASE", "SCALE"}));
    EXPECT_EQ(statics[13], "engine");

    // setStatic answers true when it has stored the value. The reads of Engine::IMG_BASE and
    // Engine::SCALE below show that the write by name landed in the C++ members themselves.
    EXPECT_TRUE(cls.setStatic("IMG_BASE", rt::Dynamic("4x")));
    // An integer is given here although SCALE goes back to 1.0 on reset, so the table has to
    // accept a whole number for it.
    EXPECT_TRUE(cls.setStatic("SCALE", rt::Dynamic(4)));
    Engine::physicsScale = 20;
    Engine::NO_PHYSICS = true;
    // The engine pointer is a static too. Setting it to a live object lets the nullptr check below
    // prove that resetStatics lets go of it, which a pointer that was null from the start could
    // not show.
    Engine::engine = std::make_shared<Engine>();
    EXPECT_EQ(Engine::IMG_BASE, "4x");
    EXPECT_EQ(Engine::SCALE, 4);
    // Every static changed above gets its starting value back: no engine, an empty IMG_BASE, SCALE
    // 1.0, physicsScale 10.0 and NO_PHYSICS false. Without this call the changed values would
    // reach later tests in the same process, and the vector test below counts on a scale of 10.
    Engine::resetStatics();
    EXPECT_EQ(Engine::engine, nullptr);
    EXPECT_EQ(Engine::IMG_BASE, "");
    EXPECT_EQ(Engine::SCALE, 1.0);
    EXPECT_EQ(Engine::physicsScale, 10.0);
    EXPECT_FALSE(Engine::NO_PHYSICS);
}

// The instance operations area by area: start and the frame loop, scene switching and loading, layers, the actor
// registry and pool with tasks and the scene's behaviours, collision routing, regions and joints, the screen, and
// game attributes with sound channels; each area's operations in their own order.
TEST(EngineTable, OperationsByNameInTheirAreasOrder) {
    const std::vector<std::string> expected = {"getPhysicalWidth",
                                               "getPhysicalHeight",
                                               "begin",
                                               "createChannels",
                                               "onUpdate",
                                               "postUpdate",
                                               "update",
                                               "draw",
                                               "pause",
                                               "unpause",
                                               "isPaused",
                                               "onFocus",
                                               "onFocusLost",
                                               "focusChanged",
                                               "switchScene",
                                               "enterScene",
                                               "cleanup",
                                               "loadScene",
                                               "initPhysics",
                                               "loadTerrain",
                                               "loadRegions",
                                               "loadTerrainRegions",
                                               "loadActors",
                                               "loadCamera",
                                               "loadJoints",
                                               "loadDeferredActors",
                                               "initActorScripts",
                                               "isTransitioning",
                                               "isTransitioningOut",
                                               "initLayers",
                                               "insertLayer",
                                               "removeLayer",
                                               "refreshLayers",
                                               "moveLayerToOrder",
                                               "getLayer",
                                               "getLayerById",
                                               "getLayerByName",
                                               "getLayerByOrder",
                                               "getTopLayer",
                                               "getMiddleLayer",
                                               "getBottomLayer",
                                               "getNextLayerID",
                                               "getNumberOfLayers",
                                               "getNumberOfActorsWithinLayer",
                                               "getOrderOfLayer",
                                               "moveActorToLayer",
                                               "removeActorFromLayer",
                                               "bringToFront",
                                               "sendToBack",
                                               "bringForward",
                                               "sendBackward",
                                               "setLayerScrollFactor",
                                               "setScrollFactor",
                                               "createActor",
                                               "createActorOfType",
                                               "createActorInNextScene",
                                               "getRecycledActorOfType",
                                               "getRecycledActorOfTypeOnLayer",
                                               "getRecycledActorsOfType",
                                               "recycleActor",
                                               "removeActor",
                                               "optimizePool",
                                               "getActor",
                                               "getActorsOfType",
                                               "getGroup",
                                               "getGroupByName",
                                               "addTask",
                                               "removeTask",
                                               "getValue",
                                               "setValue",
                                               "say",
                                               "shout",
                                               "handleCollision",
                                               "createRegion",
                                               "createBoxRegion",
                                               "createCircularRegion",
                                               "addRegion",
                                               "removeRegion",
                                               "getRegion",
                                               "getRegions",
                                               "nextRegionID",
                                               "isInRegion",
                                               "createTerrainRegion",
                                               "createBoxTerrainRegion",
                                               "createCircularTerrainRegion",
                                               "addTerrainRegion",
                                               "removeTerrainRegion",
                                               "getTerrainRegion",
                                               "getTerrainRegions",
                                               "nextTerrainRegionID",
                                               "createStickJoint",
                                               "createCustomStickJoint",
                                               "createHingeJoint",
                                               "createSlidingJoint",
                                               "addJoint",
                                               "getJoint",
                                               "destroyJoint",
                                               "nextJointID",
                                               "enableGlobalSleeping",
                                               "disableGlobalSleeping",
                                               "moveCamera",
                                               "cameraFollow",
                                               "setOffscreenTolerance",
                                               "shakeScreen",
                                               "stopShakingScreen",
                                               "setZoom",
                                               "setFullScreen",
                                               "toggleFullScreen",
                                               "isInFullScreen",
                                               "onWindowResize",
                                               "onWindowRestore",
                                               "onWindowMaximize",
                                               "onWindowFullScreen",
                                               "onKeyDown",
                                               "reloadScreen",
                                               "setColorBackground",
                                               "addShader",
                                               "clearShaders",
                                               "resetShaders",
                                               "toggleShadersForHUD",
                                               "setStatsVisible",
                                               "getGameAttribute",
                                               "setGameAttribute",
                                               "restoreGameAttributes",
                                               "soundFinished"};
    // The complete list is compared, length and order included. A new engine operation must
    // therefore be entered in the expected list at the same place that it has in the table.
    EXPECT_EQ(Engine::staticClass().listMethods(), expected);
    auto statics = Engine::staticClass().listStatics();
    // The size is asserted first because end() - 12 on a shorter vector would point before its
    // start, which is undefined behaviour. ASSERT leaves the test at once, where EXPECT would go
    // on to the subtraction.
    ASSERT_GE(statics.size(), 12u);
    // Counting from the end keeps this check independent of how many static variables come before
    // the functions.
    EXPECT_EQ(
        (std::vector<std::string>(statics.end() - 12, statics.end())),
        (std::vector<std::string>{"resetStatics", "initBehaviors", "toPhysicalUnits", "toPixelUnits",
                                  "vToPhysicalUnits", "vToPixelUnits", "invokeListeners", "invokeListeners2",
                                  "invokeListeners3", "invokeListeners4", "invokeListeners5", "invokeListeners6"}));
}

// By name a vector is an object with x and y: the conversions scale it in place and give the same object back.
TEST(EngineTable, VectorConversionsByNameWorkInPlace) {
    const rt::Class& cls = Engine::staticClass();
    // The y value is negative so that the sign is seen to survive the conversion as well.
    auto v = rt::Record::make({{"x", rt::Dynamic(30)}, {"y", rt::Dynamic(-10)}});
    // With physicsScale at its starting value of 10, x goes from 30 to 30 / 10 = 3 and y from -10
    // to -1. The test does not set the scale itself, so it needs the earlier tests to have left it
    // at 10.
    const rt::Dynamic same = cls.callStatic("vToPhysicalUnits", std::vector<rt::Dynamic>{rt::Dynamic(v)});
    // This compares pointers, so a new record with equal contents would fail. A script may go on
    // using the vector it passed in and see the converted values.
    EXPECT_EQ(same.as<rt::Record>(), v);
    EXPECT_EQ(rt::reflect::field(same, "x"), rt::Dynamic(3));
    EXPECT_EQ(rt::reflect::field(same, "y"), rt::Dynamic(-1));
    // The record now holds 3 and -1. Changing the scale between the two conversions shows that it
    // is read at the time of the call: x becomes 3 * 20 = 60, not the 30 it started from.
    Engine::physicsScale = 20;
    cls.callStatic("vToPixelUnits", std::vector<rt::Dynamic>{rt::Dynamic(v)});
    // Here x is read through v and not through a returned value, which proves that the caller's
    // own record was changed.
    EXPECT_EQ(rt::reflect::field(rt::Dynamic(v), "x"), rt::Dynamic(60));
    // A null vector is passed through as null, so a script that converts a missing vector gets no
    // error from it.
    EXPECT_TRUE(cls.callStatic("vToPixelUnits", std::vector<rt::Dynamic>{rt::Dynamic()}).isNull());
    // The scale is put back by hand, as this test has no fixture whose teardown would do it.
    Engine::physicsScale = 10;
}

// The region and terrain tables by name are the engine's own; a joint asked for by name (whose bodies cannot be
// given by name) is none, and the window handlers take their event and ignore it.
TEST(EngineTable, TablesAndJointsByName) {
    // The engine is constructed but never begun, so no scene is loaded. The two tables are set by
    // hand to give the lookups by name something to return.
    auto engine = std::make_shared<Engine>();
    engine->regions = std::make_shared<rt::IntHashMap<std::shared_ptr<tindral::models::Region>>>(32);
    engine->terrainRegions = std::make_shared<rt::IntMap<std::shared_ptr<tindral::models::Terrain>>>();
    const rt::Class& cls = Engine::staticClass();
    // Both lookups must return the very map the engine holds, not a copy. A script that adds to or
    // removes from the result then changes the engine's own table.
    EXPECT_EQ(cls.callMethod(*engine, "getRegions", {}).as<rt::Object>(), engine->regions);
    EXPECT_EQ(cls.callMethod(*engine, "getTerrainRegions", {}).as<rt::Object>(), engine->terrainRegions);
    auto point = rt::Record::make({{"x", rt::Dynamic(1)}, {"y", rt::Dynamic(2)}});
    // The first two arguments take the place of the bodies and are null, while the point is a
    // valid record with x and y. The null result therefore comes from the bodies and not from a
    // bad point.
    EXPECT_TRUE(cls.callMethod(*engine, "createHingeJoint",
                               std::vector<rt::Dynamic>{rt::Dynamic(), rt::Dynamic(), rt::Dynamic(point)})
                    .isNull());
    // An empty argument list is accepted too: the missing arguments lead to a null joint rather
    // than to an exception.
    EXPECT_TRUE(cls.callMethod(*engine, "createStickJoint", {}).isNull());
    // No actor was ever created in this engine, so the lookup of ID 4 finds nothing and gives
    // null.
    EXPECT_TRUE(cls.callMethod(*engine, "getActor", std::vector<rt::Dynamic>{rt::Dynamic(4)}).isNull());
    // Nothing is compared here. The call passes if the handler accepts a null event without
    // throwing.
    cls.callMethod(*engine, "onWindowRestore", std::vector<rt::Dynamic>{rt::Dynamic()});
    // With the region table still empty the first free ID is 0. This also shows that the calls
    // above added no region.
    EXPECT_EQ(cls.callMethod(*engine, "nextRegionID", {}), rt::Dynamic(0));
}

}  // namespace
