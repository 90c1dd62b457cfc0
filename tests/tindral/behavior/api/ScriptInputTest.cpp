/*
 * Drives key, mouse and cursor events through a running sample game and checks what scripts read
 * back, both by direct calls and through callByName. Held state can be read between steps, but
 * pressed and released last for one step, so they are read by a listener that runs inside it. The
 * cases for scene coordinates skip the events and write the mouse and camera statics directly. The
 * last test goes through the names under which the operations are reached.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "StaticsOrder.h"
#include "platform/input/Mouse.h"
#include "tindral/Input.h"
#include "tindral/behavior/api/ScriptFlow.h"
#include "tindral/behavior/api/ScriptInput.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptFlow;
using behavior::api::ScriptInput;
using rt::Dynamic;

// KEY_CTRL and KEY_COMMAND are separate codes because each alone must make isCtrlDown true.
constexpr std::int32_t KEY_LEFT = 37, KEY_SHIFT = 16, KEY_CTRL = 17, KEY_COMMAND = 15;

class ScriptInputGame : public ScriptApiGame {
protected:
    // Cursor visibility is static state of platform::Mouse, so a test that hid it would leave it
    // hidden for the next one.
    void TearDown() override {
        platform::Mouse::show();
        ScriptApiGame::TearDown();
    }
    // Runs a step, taking what the probe reads inside it, where pressed and released are seen.
    template <class T, class F>
    T duringStep(F probe) {
        T seen{};
        // The listener writes to the local seen by reference, so it must not stay registered after
        // this function returns.
        engine().whenUpdatedListeners->push(rt::Function::fromLambda([&seen, probe]() { seen = probe(); }));
        steps(1);
        // This empties the whole listener list, not just the probe, so a test that needs its own
        // listener has to push it again afterwards.
        engine().whenUpdatedListeners->clear();
        return seen;
    }
};

TEST_F(ScriptInputGame, KeysByControlName) {
    game->keyDown(KEY_LEFT);
    EXPECT_TRUE(duringStep<bool>([] { return ScriptInput::isKeyPressed("left"); }));
    // Unlike the pressed state, the held state is still readable here, after the step has ended.
    EXPECT_TRUE(ScriptInput::isKeyDown("left"));
    EXPECT_FALSE(duringStep<bool>([] { return ScriptInput::isKeyPressed("left"); }));  // only the first step
    EXPECT_FALSE(ScriptInput::isKeyDown("right"));
    game->keyUp(KEY_LEFT);
    EXPECT_TRUE(duringStep<bool>([] { return ScriptInput::isKeyReleased("left"); }));
    EXPECT_FALSE(callByName("isKeyDown", {Dynamic("left")}).toBool());

    // Scripts press and release controls as keys would.
    callByName("simulateKeyPress", {Dynamic("fire")});
    // No step runs between the simulated press and this check: the held state changes at once.
    EXPECT_TRUE(ScriptInput::isKeyDown("fire"));
    ScriptInput::simulateKeyRelease("fire");
    EXPECT_FALSE(ScriptInput::isKeyDown("fire"));
    EXPECT_FALSE(ScriptInput::isKeyDown("no such control"));

    struct Case {
        std::int32_t key;
        bool ctrl, shift;
    };
    // Each key is released and stepped before the next one goes down, so no case can pass on state
    // left by the one before.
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
TEST_F(ScriptInputGame, TheMouseWhereItIsAndWhereItWasPressedAndReleased) {
    ASSERT_EQ(Engine::SCALE, 4);
    // These are window pixels. At scale 4 the position reads 101 / 4 = 25.25 and 203 / 4 = 50.75
    // in the scene, fractions included.
    game->mouseDown(101, 203);
    auto pressed = duringStep<std::vector<Dynamic>>([] {
        return std::vector<Dynamic>{ScriptInput::isMousePressed(), ScriptInput::getMouseX(),
                                    ScriptInput::getMouseY()};
    });
    EXPECT_EQ(pressed, (std::vector<Dynamic>{Dynamic(true), Dynamic(25.25), Dynamic(50.75)}));
    EXPECT_TRUE(ScriptInput::isMouseDown());
    EXPECT_FALSE(ScriptInput::isMousePressed());
    // The press position is kept in whole pixels with the fraction cut off, not rounded: 25.25
    // gives 25 and 50.75 gives 50.
    EXPECT_EQ(ScriptInput::getMousePressedX(), 25);
    EXPECT_EQ(ScriptInput::getMousePressedY(), 50);

    game->mouseUp(122, 43);
    EXPECT_TRUE(duringStep<bool>([] { return ScriptInput::isMouseReleased(); }));
    EXPECT_FALSE(callByName("isMouseDown").toBool());
    // The release position is cut the same way: 122 / 4 = 30.5 gives 30 and 43 / 4 = 10.75 gives
    // 10.
    EXPECT_EQ(callByName("getMouseReleasedX"), Dynamic(30));
    EXPECT_EQ(callByName("getMouseReleasedY"), Dynamic(10));
    EXPECT_EQ(callByName("getMousePressedX"), Dynamic(25));  // kept

    // In the scene: the view's edge added.
    struct Case {
        double mouseX, cameraX, x, worldX;
    };
    // The camera is in window pixels too, so the sum is divided by the scale: (100 + 80) / 4 = 45
    // and (2 + 320) / 4 = 80.5.
    for (Case c : {Case{100, 80, 25, 45}, Case{0, 0, 0, 0}, Case{2, 320, 0.5, 80.5}}) {
        Input::mouseX = Input::mouseY = c.mouseX;
        Engine::cameraX = Engine::cameraY = c.cameraX;
        EXPECT_EQ(ScriptInput::getMouseX(), c.x);
        EXPECT_EQ(ScriptInput::getMouseY(), c.x);
        EXPECT_EQ(ScriptInput::getMouseWorldX(), c.worldX);
        EXPECT_EQ(ScriptInput::getMouseWorldY(), c.worldX);
        // getScreenX must use the same scaled camera, 80 / 4 = 20 in the first case, or scripts
        // adding the two themselves would get another point.
        EXPECT_EQ(ScriptInput::getMouseWorldX(), ScriptInput::getMouseX() + ScriptFlow::getScreenX());
    }
}

TEST_F(ScriptInputGame, TheCursorShowsAndHides) {
    callByName("hideCursor");
    EXPECT_FALSE(platform::Mouse::isVisible());
    callByName("showCursor");
    EXPECT_TRUE(platform::Mouse::isVisible());
}

TEST(ScriptInputTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    expectStaticsRun({"isKeyDown",        "isKeyPressed",       "isKeyReleased",     "isCtrlDown",
                      "isShiftDown",      "isMouseDown",        "isMousePressed",    "isMouseReleased",
                      "getMouseX",        "getMouseY",          "getMouseWorldX",    "getMouseWorldY",
                      "getMousePressedX", "getMousePressedY",   "getMouseReleasedX", "getMouseReleasedY",
                      "simulateKeyPress", "simulateKeyRelease", "showCursor",        "hideCursor"});
}

}  // namespace
}  // namespace tindral::test
