#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ScriptApiFixture.h"
#include "StaticsOrder.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/input/Mouse.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Record.h"
#include "tindral/Input.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptAtlases.h"
#include "tindral/behavior/api/ScriptFlow.h"
#include "tindral/behavior/api/ScriptFonts.h"
#include "tindral/behavior/api/ScriptGameAttributes.h"
#include "tindral/behavior/api/ScriptInput.h"
#include "tindral/behavior/api/ScriptPhysics.h"
#include "tindral/models/Font.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2World.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptAtlases;
using behavior::api::ScriptFlow;
using behavior::api::ScriptFonts;
using behavior::api::ScriptGameAttributes;
using behavior::api::ScriptInput;
using behavior::api::ScriptPhysics;
using rt::Dynamic;

constexpr std::int32_t KEY_LEFT = 37, KEY_SHIFT = 16, KEY_CTRL = 17, KEY_COMMAND = 15;

class ScriptPhysicsGame : public ScriptApiGame {
protected:
    void prepare(kit::GameKit& k) override {
        // A scene without the level's atlas.
        auto& bare = k.scene(1, "Bare");
        bare.layers = {kit::mbs::Layer{.id = 0, .name = "Main", .order = 0}};
    }
    void TearDown() override {
        platform::Mouse::show();
        ScriptApiGame::TearDown();
    }
    // Enters the scene, as a script switching without transitions does.
    void enter(rt::Int sceneID) {
        ScriptFlow::switchScene(sceneID);
        steps(1);
        ASSERT_EQ(ScriptFlow::getCurrentScene(), sceneID);
    }
    // Runs a step, taking what the probe reads inside it, where pressed and released are seen.
    template <class T, class F>
    T duringStep(F probe) {
        T seen{};
        engine().whenUpdatedListeners->push(rt::Function::fromLambda([&seen, probe]() { seen = probe(); }));
        steps(1);
        engine().whenUpdatedListeners->clear();
        return seen;
    }
};

TEST(ScriptUnits, PixelsAndPhysicsUnitsAndTheStep) {
    struct Case {
        double in, physical, pixels;
    };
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
    ScriptPhysics::setGravity(0, 20);
    EXPECT_EQ(engine().gravityX, 0);
    EXPECT_EQ(engine().gravityY, 20);
    EXPECT_EQ(engine().world->get().GetGravity(), b2Vec2(0, 20));
    auto byName = callByName("getGravity").as<rt::Record>();
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->get("x"), Dynamic(0));
    EXPECT_EQ(byName->get("y"), Dynamic(20));

    // Simple physics: only the engine's fields.
    auto world = std::exchange(engine().world, nullptr);
    ScriptPhysics::setGravity(3, -4.5);
    EXPECT_EQ(ScriptPhysics::getGravity(), b2Vec2(3, -4.5));
    EXPECT_EQ(behavior::Script::dummyVec, b2Vec2(3, -4.5));
    engine().world = world;
    EXPECT_EQ(world->get().GetGravity(), b2Vec2(0, 20));
    EXPECT_EQ(ScriptPhysics::getGravity(), b2Vec2(0, 20));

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
        drawing->drawRect(0, 0, 4, 4);
        callByName(on ? "enableDebugDrawing" : "disableDebugDrawing");
        EXPECT_EQ(Engine::DEBUG_DRAW, on);
        EXPECT_TRUE(drawing->commands().empty());
    }
    // Simple physics has no debug drawing to clear.
    Engine::NO_PHYSICS = true;
    drawing->drawRect(0, 0, 4, 4);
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
    game->advance(100);
    EXPECT_EQ(updates, 10);
}

TEST_F(ScriptPhysicsGame, KeysByControlName) {
    game->keyDown(KEY_LEFT);
    EXPECT_TRUE(duringStep<bool>([] { return ScriptInput::isKeyPressed("left"); }));
    EXPECT_TRUE(ScriptInput::isKeyDown("left"));
    EXPECT_FALSE(duringStep<bool>([] { return ScriptInput::isKeyPressed("left"); }));  // only the first step
    EXPECT_FALSE(ScriptInput::isKeyDown("right"));
    game->keyUp(KEY_LEFT);
    EXPECT_TRUE(duringStep<bool>([] { return ScriptInput::isKeyReleased("left"); }));
    EXPECT_FALSE(callByName("isKeyDown", {Dynamic("left")}).toBool());

    // Scripts press and release controls as keys would.
    callByName("simulateKeyPress", {Dynamic("fire")});
    EXPECT_TRUE(ScriptInput::isKeyDown("fire"));
    ScriptInput::simulateKeyRelease("fire");
    EXPECT_FALSE(ScriptInput::isKeyDown("fire"));
    EXPECT_FALSE(ScriptInput::isKeyDown("no such control"));

    struct Case {
        std::int32_t key;
        bool ctrl, shift;
    };
    for (Case c : {Case{KEY_CTRL, true, false}, Case{KEY_COMMAND, true, false}, Case{KEY_SHIFT, false, true}}) {
        SCOPED_TRACE(c.key);
        game->keyDown(c.key);
        steps(1);
        EXPECT_EQ(ScriptInput::isCtrlDown(), c.ctrl);
        EXPECT_EQ(callByName("isShiftDown"), Dynamic(c.shift));
        game->keyUp(c.key);
        steps(1);
        EXPECT_FALSE(ScriptInput::isCtrlDown());
        EXPECT_FALSE(ScriptInput::isShiftDown());
    }
}

// The mouse in scene pixels: the window is at the game's scale of 4.
TEST_F(ScriptPhysicsGame, TheMouseWhereItIsAndWhereItWasPressedAndReleased) {
    ASSERT_EQ(Engine::SCALE, 4);
    game->mouseDown(101, 203);
    auto pressed = duringStep<std::vector<Dynamic>>([] {
        return std::vector<Dynamic>{ScriptInput::isMousePressed(), ScriptInput::getMouseX(),
                                    ScriptInput::getMouseY()};
    });
    EXPECT_EQ(pressed, (std::vector<Dynamic>{Dynamic(true), Dynamic(25.25), Dynamic(50.75)}));
    EXPECT_TRUE(ScriptInput::isMouseDown());
    EXPECT_FALSE(ScriptInput::isMousePressed());
    EXPECT_EQ(ScriptInput::getMousePressedX(), 25);
    EXPECT_EQ(ScriptInput::getMousePressedY(), 50);

    game->mouseUp(122, 43);
    EXPECT_TRUE(duringStep<bool>([] { return ScriptInput::isMouseReleased(); }));
    EXPECT_FALSE(callByName("isMouseDown").toBool());
    EXPECT_EQ(callByName("getMouseReleasedX"), Dynamic(30));
    EXPECT_EQ(callByName("getMouseReleasedY"), Dynamic(10));
    EXPECT_EQ(callByName("getMousePressedX"), Dynamic(25));  // kept

    // In the scene: the view's edge added.
    struct Case {
        double mouseX, cameraX, x, worldX;
    };
    for (Case c : {Case{100, 80, 25, 45}, Case{0, 0, 0, 0}, Case{2, 320, 0.5, 80.5}}) {
        Input::mouseX = Input::mouseY = c.mouseX;
        Engine::cameraX = Engine::cameraY = c.cameraX;
        EXPECT_EQ(ScriptInput::getMouseX(), c.x);
        EXPECT_EQ(ScriptInput::getMouseY(), c.x);
        EXPECT_EQ(ScriptInput::getMouseWorldX(), c.worldX);
        EXPECT_EQ(ScriptInput::getMouseWorldY(), c.worldX);
        EXPECT_EQ(ScriptInput::getMouseWorldX(), ScriptInput::getMouseX() + ScriptFlow::getScreenX());
    }
}

TEST_F(ScriptPhysicsGame, TheCursorShowsAndHides) {
    callByName("hideCursor");
    EXPECT_FALSE(platform::Mouse::isVisible());
    callByName("showCursor");
    EXPECT_TRUE(platform::Mouse::isVisible());
}

TEST_F(ScriptPhysicsGame, GameAttributesAreStoredAsGivenAndOutliveTheScene) {
    EXPECT_EQ(ScriptGameAttributes::getGameAttribute("Best"), Dynamic(1200));
    EXPECT_EQ(callByName("getGameAttribute", {Dynamic("Player")}), Dynamic("Ember"));
    EXPECT_TRUE(ScriptGameAttributes::getGameAttribute("Nothing").isNull());

    auto list = rt::Array<rt::Int>::make();
    callByName("setGameAttribute", {Dynamic("Levels"), Dynamic(list)});
    ScriptGameAttributes::setGameAttribute("Best", Dynamic("high"));  // no conversion to the old kind
    ScriptGameAttributes::setGameAttribute("Score", Dynamic());
    enter(1);
    EXPECT_EQ(ScriptGameAttributes::getGameAttribute("Levels").as<rt::Array<rt::Int>>(), list);
    EXPECT_EQ(ScriptGameAttributes::getGameAttribute("Best"), Dynamic("high"));
    EXPECT_TRUE(ScriptGameAttributes::getGameAttribute("Score").isNull());
}

// Atlas 0 is loaded for every scene; atlas 1 belongs to the first scene. Requests wait for the next scene load.
TEST_F(ScriptPhysicsGame, AtlasRequestsTakeEffectAtTheNextSceneLoad) {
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

TEST_F(ScriptPhysicsGame, FontsById) {
    auto font = ScriptFonts::getFont(5);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Score Font");
    EXPECT_EQ(callByName("getFont", {Dynamic(5)}).as<models::Font>(), font);
    for (rt::Int notAFont : {6, 2, 999, -1}) EXPECT_EQ(ScriptFonts::getFont(notAFont), nullptr) << notAFont;
}

TEST(ScriptPhysicsTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    const std::vector<std::string> expected = {
        "getGravity",         "setGravity",         "enableContinuousCollisions", "enableDebugDrawing",
        "disableDebugDrawing", "toPhysicalUnits",   "toPixelUnits",             "setTimeScale",
        "getStepSize",        "isKeyDown",          "isKeyPressed",             "isKeyReleased",
        "isCtrlDown",         "isShiftDown",        "isMouseDown",              "isMousePressed",
        "isMouseReleased",    "getMouseX",          "getMouseY",                "getMouseWorldX",
        "getMouseWorldY",     "getMousePressedX",   "getMousePressedY",         "getMouseReleasedX",
        "getMouseReleasedY",  "simulateKeyPress",   "simulateKeyRelease",       "showCursor",
        "hideCursor",         "getGameAttribute",   "setGameAttribute",         "loadAtlas",
        "unloadAtlas",        "atlasIsLoaded",      "getFont"};
    expectStaticsRun(expected);
}

}  // namespace
}  // namespace tindral::test
