/*
 * Checks unit conversion, gravity, debug drawing and time scale as scripts see them, partly by
 * direct call and partly by name. Gravity and debug drawing each have two paths, one with physics
 * and one for simple physics, and the tests switch between them by taking the engine's world away
 * or setting a static flag. The fixture is a plain alias without a teardown of its own, so each
 * test puts back the world, flag or drawer it replaced.
 */
#include <string>
#include <utility>
#include <vector>

#include "ScriptApiFixture.h"
#include "StaticsOrder.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Record.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptPhysics.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2World.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptPhysics;
using rt::Dynamic;

using ScriptPhysicsGame = ScriptApiGame;

TEST(ScriptUnits, PixelsAndPhysicsUnitsAndTheStep) {
    struct Case {
        double in, physical, pixels;
    };
    // Ten pixels make one physics unit: 25 pixels are 2.5 units, and 25 units are 250 pixels. Each
    // input goes through both conversions separately, and the sign is kept.
    for (Case c : {Case{25, 2.5, 250}, Case{2.5, 0.25, 25}, Case{0, 0, 0}, Case{-15, -1.5, -150}}) {
        EXPECT_DOUBLE_EQ(ScriptPhysics::toPhysicalUnits(c.in), c.physical) << c.in;
        EXPECT_DOUBLE_EQ(ScriptPhysics::toPixelUnits(c.in), c.pixels) << c.in;
    }
    EXPECT_EQ(callByName("toPhysicalUnits", {Dynamic(25)}), Dynamic(2.5));
    EXPECT_EQ(callByName("toPixelUnits", {Dynamic(2.5)}), Dynamic(25));
    EXPECT_EQ(callByName("getStepSize"), Dynamic(10));
}

TEST_F(ScriptPhysicsGame, GravityWithAWorldAndWithout) {
    ASSERT_TRUE(engine().world) << "the sample game runs with physics";
    // With a world present, one call has to update both the engine's fields and the world's own
    // gravity.
    ScriptPhysics::setGravity(0, 20);
    EXPECT_EQ(engine().gravityX, 0);
    EXPECT_EQ(engine().gravityY, 20);
    EXPECT_EQ(engine().world->get().GetGravity(), b2Vec2(0, 20));
    // Through the name, the vector arrives as a record with fields x and y rather than as a
    // b2Vec2.
    auto byName = callByName("getGravity").as<rt::Record>();
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->get("x"), Dynamic(0));
    EXPECT_EQ(byName->get("y"), Dynamic(20));

    // Simple physics: only the engine's fields.
    auto world = std::exchange(engine().world, nullptr);
    ScriptPhysics::setGravity(3, -4.5);
    EXPECT_EQ(ScriptPhysics::getGravity(), b2Vec2(3, -4.5));
    // Without a world the answer is also found in the static dummyVec, which is shared, so a later
    // write to it replaces the value.
    EXPECT_EQ(behavior::Script::dummyVec, b2Vec2(3, -4.5));
    // The world still holds (0, 20) while the engine's fields now say (3, -4.5), so the checks
    // below show that getGravity prefers the world when there is one.
    engine().world = world;
    EXPECT_EQ(world->get().GetGravity(), b2Vec2(0, 20));
    EXPECT_EQ(ScriptPhysics::getGravity(), b2Vec2(0, 20));

    // Checked before the switch, so that the true below can only come from the call.
    EXPECT_FALSE(world->get().GetContinuousPhysics());
    callByName("enableContinuousCollisions");
    EXPECT_TRUE(world->get().GetContinuousPhysics());
}

TEST_F(ScriptPhysicsGame, DebugDrawingSwitchesAndClearsTheDrawersSprite) {
    auto drawer = std::make_shared<physics::B2DebugDraw>(std::make_shared<platform::Sprite>());
    Engine::debugDrawer = drawer;
    const auto& drawing = drawer->GetSprite()->graphics();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Something is drawn before each switch, so an empty command list proves that both turning
        // on and turning off clear the sprite.
        drawing->drawRect(0, 0, 4, 4);
        callByName(on ? "enableDebugDrawing" : "disableDebugDrawing");
        EXPECT_EQ(Engine::DEBUG_DRAW, on);
        EXPECT_TRUE(drawing->commands().empty());
    }
    // Simple physics has no debug drawing to clear.
    Engine::NO_PHYSICS = true;
    drawing->drawRect(0, 0, 4, 4);
    // The flag still changes under NO_PHYSICS, but the rectangle just drawn must survive.
    ScriptPhysics::enableDebugDrawing();
    EXPECT_TRUE(Engine::DEBUG_DRAW);
    EXPECT_FALSE(drawing->commands().empty());
    Engine::NO_PHYSICS = false;
    Engine::debugDrawer = nullptr;
    ScriptPhysics::disableDebugDrawing();  // no drawer: only the flag
    EXPECT_FALSE(Engine::DEBUG_DRAW);
}

TEST_F(ScriptPhysicsGame, TimeScaleIsKeptButTheGameRunsAtItsStep) {
    int updates = 0;
    engine().whenUpdatedListeners->push(rt::Function::fromLambda([&updates] { ++updates; }));
    callByName("setTimeScale", {Dynamic(0.5)});
    EXPECT_EQ(Engine::timeScale, 0.5);
    // At a step of 10, advancing by 100 gives 10 updates. If the scale of 0.5 slowed the steps,
    // there would be about 5.
    game->advance(100);
    EXPECT_EQ(updates, 10);
}

TEST(ScriptPhysicsTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    expectStaticsRun({"getGravity", "setGravity", "enableContinuousCollisions", "enableDebugDrawing",
                      "disableDebugDrawing", "toPhysicalUnits", "toPixelUnits", "setTimeScale", "getStepSize"});
}

}  // namespace
}  // namespace tindral::test
