#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/ZorvGestureEvent.h"
#include "tindral/input/InputFixture.h"

namespace tindral::test {
namespace {

struct KeyEvent {
    bool down;
    std::int32_t code;
};

// Key tracks over logic steps: the events delivered before each step, and what the control and its listeners
// show. Every track starts and ends with nothing held.
TEST_F(InputGame, KeysDriveTheirControlOnceAPressThroughTheSteps) {
    struct Case {
        const char* name;
        std::vector<std::vector<KeyEvent>> steps;
        std::vector<std::string> log;
    } cases[] = {
        {"held over several steps (the repeat presses nothing)",
         {{{true, 37}}, {{true, 37}}, {}, {{false, 37}}, {}},
         {"k10", "s1:PD", "s2:D", "s3:D", "k01", "s4:R", "s5:"}},
        {"down and up before one step", {{{true, 37}, {false, 37}}, {}}, {"k11", "s1:PR", "s2:"}},
        {"two keys on one control: letting go of one keeps it down",
         {{{true, 37}}, {{true, 65}}, {{false, 65}}, {{false, 37}}},
         {"k10", "s1:PD", "s2:D", "s3:D", "k01", "s4:R"}},
        {"another control's key changes nothing", {{{true, 39}}, {{false, 39}}}, {"s1:", "s2:"}},
    };
    listenToKeys("left");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        steps = 0;
        for (const auto& events : c.steps) {
            for (const auto& e : events) e.down ? game->keyDown(e.code) : game->keyUp(e.code);
            step();
        }
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(InputGame, APressFromAScriptAfterThePollIsHeardAtOnceAndOnlyOnce) {
    watched = "fire";
    listenToKeys("fire");
    bool pressNow = true;
    engine().whenUpdatedListeners->unshift(rt::Function::variadic([&](std::span<const rt::Dynamic>) {
        if (pressNow) {
            pressNow = false;
            Input::simulateKeyPress("fire");
        }
        return rt::Dynamic();
    }));
    step();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"k10", "s1:PD", "s2:D"}));
    // Pressing a held control only sets its pressure.
    Input::_controlMap->get("fire")->pressure = 0.5;
    Input::simulateKeyPress("fire");
    EXPECT_EQ(Input::getButtonPressure("fire"), 1.0);
    EXPECT_FALSE(Input::pressed("fire"));
}

TEST_F(InputGame, KeyCodesAboveTheLastAreIgnoredAndAnyKeyListenersHearEveryDown) {
    int anyKey = 0;
    engine().whenAnyKeyPressedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic>) {
        ++anyKey;
        return rt::Dynamic();
    }));
    Input::define("edge", {7000, 7001});
    watched = "edge";
    logSteps = false;
    game->keyDown(7001);
    step();
    EXPECT_FALSE(Input::check("edge"));
    EXPECT_EQ(anyKey, 0);
    game->keyDown(7000);
    game->keyDown(7000);
    step();
    EXPECT_TRUE(Input::check("edge"));
    EXPECT_EQ(anyKey, 2);
}

TEST_F(InputGame, ReloadingTheKeyTableLeavesNoKeyOnAnOrphanedControl) {
    auto before = Input::_controlMap->get("left");
    Input::mapJoystickButton("-axis 0", "left");
    Config::keys->set("left", rt::Dynamic(rt::DynamicArray::of({rt::Dynamic("LEFT")})));
    Input::loadInputConfig();
    auto after = Input::_controlMap->get("left");
    ASSERT_NE(after, before);
    EXPECT_FALSE(Input::_keyControlMap->exists(65));
    EXPECT_EQ(Input::_keyControlMap->get(37), after);
    // The gamepad input moves to the new control with it.
    EXPECT_EQ(Input::_joyControlMap->get("-axis 0"), after);
    ASSERT_EQ(after->buttons->length(), 1);

    logSteps = false;
    game->keyDown(65);
    step();
    EXPECT_FALSE(before->down);
    EXPECT_FALSE(after->down);
    game->keyUp(65);
}

TEST_F(InputGame, MappingKeysMovesThemBetweenControlsAndReadsWhatIsHeld) {
    logSteps = false;
    game->keyDown(65);
    step();
    ASSERT_TRUE(Input::check("left"));
    // 65 moves to "right": "left" lets go, "right" is pressed at once since 65 is held.
    Input::mapKey(65, "right");
    EXPECT_FALSE(Input::check("left"));
    EXPECT_TRUE(Input::check("right"));
    EXPECT_EQ(Input::getKeys("right")->items(), (std::vector<rt::Int>{39, 68, 65}));
    // Mapping the held key again moves it to the end: released and pressed before the next update.
    Input::mapKey(65, "right");
    auto right = Input::_controlMap->get("right");
    EXPECT_TRUE(right->pressed && right->released && right->down);
    // A control named by nobody yet is made; unmapping one that does not exist does nothing.
    Input::mapKey(70, "brandNew");
    EXPECT_EQ(Input::getKeys("brandNew")->items(), (std::vector<rt::Int>{70}));
    Input::unmapControl("ghost");
    Input::unmapKeyboardFromControl("ghost");
    Input::unmapJoystickFromControl("ghost");
    EXPECT_EQ(Input::getKeys("ghost"), nullptr);
    // define keeps the control object, empties it and lets go of it.
    Input::define("right", {40});
    EXPECT_EQ(Input::_controlMap->get("right"), right);
    EXPECT_FALSE(right->down);
    EXPECT_EQ(right->keys->items(), (std::vector<rt::Int>{40}));
    game->keyUp(65);
}

TEST_F(InputGame, MouseButtonsWheelAndTouchesLastTheirStep) {
    logSteps = false;
    game->mouseDown(10, 10);
    game->mouseUp(10, 10);
    game->app().inject(platform::InputEvent::mouseWheel(3));
    game->app().inject(platform::InputEvent::mouseWheel(-1));
    bool seen = false;
    engine().whenUpdatedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic>) {
        if (!seen) {
            seen = true;
            EXPECT_TRUE(Input::mousePressed && Input::mouseReleased && !Input::mouseDown);
            EXPECT_EQ(Input::mouseWheelDelta, -1);
        }
        return rt::Dynamic();
    }));
    step();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Input::mousePressed || Input::mouseReleased);
    EXPECT_EQ(Input::mouseWheelDelta, 0);
    EXPECT_TRUE(Input::mouseWheel);

    game->touchBegin(1, 5, 5);
    game->touchBegin(2, 6, 6);
    game->touchBegin(3, 7, 7);
    game->touchEnd(2, 6, 6);
    game->touchEnd(9, 1, 1);  // never began: the count keeps what is held
    step();
    EXPECT_EQ(Input::numTouches, 2);
    ASSERT_NE(Input::multiTouchPoints, nullptr);
    EXPECT_TRUE(Input::multiTouchPoints->exists("1") && Input::multiTouchPoints->exists("3"));
    EXPECT_EQ(Input::multiTouchPoints->count(), 2);
}

TEST_F(InputGame, ASwipeSetsItsFlagForTheStepAfterTheListenersRan) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<std::pair<double, double>> swipes;
        const char* flag;  // "" for none
    } cases[] = {{{{0, 0}}, "up"},   {{{10, -10}}, "up"},         {{{10, 9.9}}, "right"}, {{{-5, 4}}, "left"},
                 {{{0, 3}}, "down"}, {{{10, 0}, {0, 5}}, "down"}, {{{nan, 1}}, ""},       {{{INFINITY, 0}}, ""}};
    int heard = 0;
    engine().whenSwipedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic>) {
        ++heard;
        return rt::Dynamic();
    }));
    logSteps = false;
    auto flag = [] {
        return std::string(Input::swipedUp ? "up" : "") + (Input::swipedDown ? "down" : "") +
               (Input::swipedLeft ? "left" : "") + (Input::swipedRight ? "right" : "");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        heard = 0;
        for (auto [x, y] : c.swipes)
            engine().root->dispatchEvent(
                std::make_shared<ZorvGestureEvent>(ZorvGestureEvent::GESTURE_SWIPE, true, false, 0, 0, 0, 0, 0, nullptr,
                                                   rt::Dynamic(std::make_shared<GesturePoint>(x, y))));
        step();
        EXPECT_EQ(heard, *c.flag ? 1 : 0);
        EXPECT_EQ(flag(), c.flag);
        step();
        EXPECT_EQ(flag(), "");
    }
}

// The whole road: a quick drag of the pointer over the game reaches the recogniser on the engine's root, and its
// swipe becomes the flag of its direction for one step.
TEST_F(InputGame, AQuickDragOverTheGameIsASwipe) {
    struct Case {
        double dx, dy;
        const char* flag;
    } cases[] = {
        {40, 0, "right"},
        {-40, 0, "left"},
        {0, 40, "down"},
        {0, -40, "up"},
    };
    std::string seen;
    engine().whenUpdatedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic>) {
        if (Input::swipedUp) seen += "up";
        if (Input::swipedDown) seen += "down";
        if (Input::swipedLeft) seen += "left";
        if (Input::swipedRight) seen += "right";
        return rt::Dynamic();
    }));
    // The root takes the pointer where something of the game is drawn: here a picture over the whole screen.
    auto picture = std::make_shared<platform::Sprite>();
    picture->graphics()->beginFill(0x202020);
    picture->graphics()->drawRect(0, 0, 320, 520);
    engine().root->addChild(picture);
    logSteps = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        seen.clear();
        double x = 160, y = 260;
        game->mouseDown(x, y);
        game->advance(20);
        for (int i = 0; i < 3; ++i) {
            x += c.dx;
            y += c.dy;
            game->mouseMove(x, y);
            game->advance(20);
        }
        game->mouseUp(x, y);
        for (int i = 0; i < 3; ++i) game->advance(20);
        EXPECT_EQ(seen, c.flag);
    }
    engine().root->removeChild(picture);
}

}  // namespace
}  // namespace tindral::test
