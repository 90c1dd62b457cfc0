/*
 * Checks the road from gamepad events to named controls: how the text of an input is parsed, how
 * sticks, hats and buttons press and release controls, and how the mapping outlives unplugging, a
 * reset and a save. Most tests inject platform events into a running game, run one logic step and
 * then read the control's state. The storage test runs without the game. Input keeps its state in
 * statics, so tests that change it outside the game's fixture have to put it back themselves.
 */
#include <gtest/gtest.h>

#include "platform/input/InputEvent.h"
#include "platform/input/Joystick.h"
#include "platform/input/JoystickHatPosition.h"
#include "platform/storage/StoreFixture.h"
#include "tindral/Input.h"
#include "tindral/JoystickButton.h"
#include "tindral/input/InputFixture.h"
#include "tindral/utils/Utils.h"

namespace tindral::test {
namespace {

using platform::InputEvent;
using Kind = InputEvent::Kind;
using Hat = platform::JoystickHatPosition;

TEST(GamepadIds, ParseIntoDeviceKindIndexAndDirection) {
    struct Case {
        const char* id;
        bool multiple;
        // Device, kind (0 axis, 1 hat, 2 button), index and direction; a button has no direction.
        // For a hat, index 0 is left and right, index 1 up and down, with left and up negative.
        // Text without a number gives button 0, and a number too large stops at the greatest
        // 32-bit integer.
        std::vector<rt::Int> a;
    } cases[] = {
        {"+axis 3", false, {0, 0, 3, 1}},
        {"-axis 12", false, {0, 0, 12, -1}},
        {"left hat", false, {0, 1, 0, -1}},
        {"down hat", false, {0, 1, 1, 1}},
        {"7", false, {0, 2, 7}},
        {"2, down hat", true, {2, 1, 1, 1}},
        {"1, -axis 0", true, {1, 0, 0, -1}},
        {"x", false, {0, 2, 0}},
        {"99999999999", false, {0, 2, 2147483647}},
    };
    for (const auto& c : cases) {
        // Set before parsing, since the device part is read only while several gamepads are
        // enabled.
        Input::multipleGamepadsEnabled = c.multiple;
        auto button = JoystickButton::fromID(c.id);
        EXPECT_EQ(button->a->items(), c.a) << c.id;
        // Compares pointers: a second parse of the same text must return the same object.
        EXPECT_EQ(JoystickButton::fromID(c.id), button) << "one text, one object";
    }
    Input::multipleGamepadsEnabled = false;
}

// A pad injected as the platform delivers one (the headless backend), with "fire" on button 0, "right" on
// the stick's right side, "left" on its left side and on the hat's left.
class PadGame : public InputGame {
protected:
    void SetUp() override {
        InputGame::SetUp();
        // These tests read the controls directly; the one that wants the log of steps turns it on
        // again.
        logSteps = false;
        game->app().inject(InputEvent::joystickConnect(0, "Test Pad", 2, 4, 1));
        step();
        Input::mapJoystickButton("0", "fire");
        Input::mapJoystickButton("+axis 0", "right");
        Input::mapJoystickButton("-axis 0", "left");
        // The second input on "left", so four inputs drive three controls.
        Input::mapJoystickButton("left hat", "left");
    }
    void axis(int index, double value) {
        game->app().inject(InputEvent::deviceEvent(Kind::JoystickAxis, 0, index, value));
    }
    void button(bool down, int index) {
        game->app().inject(InputEvent::deviceEvent(down ? Kind::JoystickButtonDown : Kind::JoystickButtonUp, 0, index));
    }
    // The position is a set of bits: two directions joined with | make a diagonal.
    void hat(std::int32_t position) { game->app().inject(InputEvent::joystickHat(0, 0, position)); }
};

TEST_F(PadGame, TheStickPressesPastTheThresholdAndFollowsWhileHeld) {
    std::vector<std::string> anyPad;
    engine().whenAnyGamepadPressedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic> a) {
        // The sign in front tells press from release and the rest is the input's own text, so
        // "-+axis 0" is the release of "+axis 0".
        anyPad.push_back("+" + a[0].toString());
        return rt::Dynamic();
    }));
    engine().whenAnyGamepadReleasedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic> a) {
        anyPad.push_back("-" + a[0].toString());
        return rt::Dynamic();
    }));
    // The threshold is 0.12 and has to be exceeded: exactly 0.12 lets go. From 0.3 to 0.8 only the
    // pressure changes, with no second press in the log. From -0.9 to 0.9 the stick skips the
    // middle, and the left side is released before the right is pressed.
    struct Move {
        double value;
        bool right, left;
        double pressure;
    } moves[] = {{0.05, false, false, 0},  {0.3, true, false, 0.3}, {0.8, true, false, 0.8}, {0.12, false, false, 0},
                 {-0.9, false, true, 0.9}, {0.9, true, false, 0.9}, {-0.12, false, false, 0}};
    for (const auto& m : moves) {
        axis(0, m.value);
        step();
        EXPECT_EQ(Input::check("right"), m.right) << m.value;
        EXPECT_EQ(Input::check("left"), m.left) << m.value;
        // Pressure has no sign: -0.9 reads as 0.9 on "left". At rest "right" is read and must be
        // back at 0.
        EXPECT_DOUBLE_EQ(Input::getButtonPressure(m.left ? "left" : "right"), m.pressure) << m.value;
    }
    EXPECT_EQ(anyPad,
              (std::vector<std::string>{"++axis 0", "-+axis 0", "+-axis 0", "--axis 0", "++axis 0", "-+axis 0"}));
}

TEST_F(PadGame, TheHatLetsGoOfItsOldDirectionsBeforePressingTheNew) {
    Input::mapJoystickButton("up hat", "ammo1");
    Input::mapJoystickButton("down hat", "ammo2");
    // One hat position that presses two controls at once.
    hat(Hat::UP | Hat::LEFT);
    step();
    EXPECT_TRUE(Input::check("left") && Input::check("ammo1"));
    hat(Hat::DOWN);
    step();
    EXPECT_FALSE(Input::check("left") || Input::check("ammo1"));
    EXPECT_TRUE(Input::check("ammo2"));
    hat(Hat::CENTER);
    step();
    EXPECT_FALSE(Input::check("ammo2"));
}

TEST_F(PadGame, PadAndKeyboardDriveTheSameControlAndEitherKeepsItDown) {
    watched = "left";
    logSteps = true;
    // SetUp has already run a step to connect the pad; counting restarts so that the log begins at
    // s1.
    steps = 0;
    game->keyDown(37);
    step();
    // "left" is already down, so the stick adds no second press: s2 shows D without P.
    axis(0, -1);
    step();
    game->keyUp(37);  // the stick still holds "left"
    step();
    axis(0, 0);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"s1:PD", "s2:D", "s3:D", "s4:R"}));
}

TEST_F(PadGame, UnpluggingWhileHeldLetsGoAndEndsTheSubscriptionsButKeepsTheMapping) {
    // Fetched while connected, so its listener lists can still be examined after the unplugging.
    auto pad = platform::Joystick::devices().at(0);
    button(true, 0);
    axis(0, 0.7);
    hat(Hat::LEFT);
    step();
    ASSERT_TRUE(Input::check("fire") && Input::check("right") && Input::check("left"));
    auto mark = game->mark();
    // No button, axis or hat event follows, so the releases below can come only from the
    // disconnection.
    game->app().inject(InputEvent::deviceEvent(Kind::JoystickDisconnect, 0));
    step();
    EXPECT_FALSE(Input::check("fire") || Input::check("right") || Input::check("left"));
    EXPECT_EQ(Input::_joyState->count(), 0);
    EXPECT_TRUE(pad->onAxisMove.empty() && pad->onButtonDown.empty() && pad->onDisconnect.empty());
    // The four inputs mapped in SetUp.
    EXPECT_EQ(Input::_joyControlMap->count(), 4);
    auto traces = game->tracesSince(mark);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("Disconnected Joystick: Test Pad"), std::string::npos);

    // Plugged in again, the same mapping drives it.
    game->app().inject(InputEvent::joystickConnect(0, "Test Pad", 2, 4, 1));
    // Sent without a step after the connection, so the pad must be taken up before its first
    // button event is handled.
    button(true, 0);
    step();
    EXPECT_TRUE(Input::check("fire"));
}

TEST_F(PadGame, ResettingInputEndsEveryGamepadSubscription) {
    auto pad = platform::Joystick::devices().at(0);
    // Makes sure there is a subscription to end; otherwise the checks below would pass without
    // proving anything.
    ASSERT_FALSE(pad->onAxisMove.empty());
    Input::resetStatics();
    EXPECT_TRUE(pad->onAxisMove.empty() && pad->onDisconnect.empty());
    EXPECT_TRUE(platform::Joystick::onConnect.empty());
    // The game's reload enables input again: one subscription per device, not two.
    Input::loadInputConfig();
    Input::enable();
    EXPECT_EQ(pad->onAxisMove.size(), 1u);
}

class PadStore : public StoreFixture {};

TEST_F(PadStore, TheGamepadMappingIsSavedAndLoadedByName) {
    // No game sets up Input here, so the test starts from empty statics and defines the controls
    // it needs.
    Input::resetStatics();
    for (const char* name : {"left", "right", "fire"}) Input::define(name, {});
    Input::mapJoystickButton("+axis 0", "right");
    Input::mapJoystickButton("-axis 0", "left");
    Input::mapJoystickButton("1, 0", "fire");  // one pad: the device part is dropped
    // Differs from the default of 0.12, so finding 0.2 later proves that it was loaded.
    Input::setJoySensitivity(0.2);
    Input::saveJoystickConfig("pad");
    // Drops the mapping and restores the default threshold, so what is found after loading comes
    // from the store.
    Input::clearJoystickConfig();
    EXPECT_EQ(Input::_joyControlMap->count(), 0);
    EXPECT_EQ(Input::_joySensitivity, 0.12);

    Input::loadJoystickConfig("pad");
    EXPECT_EQ(Input::_joySensitivity, 0.2);
    EXPECT_EQ(Input::_joyControlMap->get("0"), Input::_controlMap->get("fire"));
    // Loading goes through the same table of parsed texts, so the control holds the very same
    // object.
    EXPECT_EQ(Input::_controlMap->get("right")->buttons->get(0), JoystickButton::fromID("+axis 0"));
    EXPECT_EQ(Input::_controlMap->get("left")->buttons->length(), 1);

    // A saved name that no control has any more is skipped.
    Input::resetStatics();
    Input::define("fire", {});
    // Three inputs were saved, but only "fire" is defined now.
    Input::loadJoystickConfig("pad");
    EXPECT_EQ(Input::_joyControlMap->count(), 1);

    // A name with nothing saved still clears the mapping and the 0.2 loaded just before.
    Input::loadJoystickConfig("neverSaved");
    EXPECT_EQ(Input::_joyControlMap->count(), 0);
    EXPECT_EQ(Input::_joySensitivity, 0.12);

    // A mapping saved without a threshold keeps the default one, not 0 (which every resting stick would pass).
    auto ids = std::make_shared<rt::StringMap<rt::Dynamic>>();
    // Saved as input text to control name; "fire" is still defined from above, so it can be found.
    ids->set("0", rt::Dynamic("fire"));
    auto old = std::make_shared<rt::StringMap<rt::Dynamic>>();
    old->set("_joyControlMap", rt::Dynamic(ids));
    // Stored under "_jc-" plus the name, which is why it is loaded as "old".
    utils::Utils::saveMap(old, "_jc-old", rt::Function());
    Input::loadJoystickConfig("old");
    EXPECT_EQ(Input::_joyControlMap->count(), 1);
    EXPECT_EQ(Input::_joySensitivity, 0.12);
    // Leaves no controls or mappings in the statics for the next test.
    Input::resetStatics();
}

}  // namespace
}  // namespace tindral::test
