/*
 * Feeds hand-built SDL events to SdlInput::translate and checks the input events it appends, then
 * checks axis scaling, the cursor sink and a signal whose listeners change while it dispatches.
 * Each touch or mouse test has its own SdlInput, so touch ids start again from 0. The Mouse state
 * is static and outlasts its test; that case ends with no sink and the cursor visible.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/input/Accelerometer.h"
#include "platform/input/Mouse.h"
#include "platform/input/SdlInput.h"
#include "platform/system/Signal.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1. Touch device
// and pressure are fixed, which leaves the finger number to tell touches apart.
SDL_Event finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 0.5f;
    return e;
}

TEST(SdlInput, TouchesGetSmallIdsAndWindowPixels) {
    SdlInput input;
    std::vector<InputEvent> out;
    const SDL_Event events[] = {
        finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f),   finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f),
        finger(SDL_FINGERMOTION, 9001, 0.75f, 0.5f), finger(SDL_FINGERUP, 9001, 0.75f, 0.5f),
        finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f),   // never seen going down: dropped
        finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f),  // a new touch with an old finger number: a new id
    };
    // The answer is true even for the motion that is dropped, so it does not say whether anything
    // was appended: six events go in and five come out.
    for (const auto& e : events) EXPECT_TRUE(input.translate(e, 320, 520, out));
    ASSERT_EQ(out.size(), 5u);
    struct Want {
        Kind kind;
        int id;
        double x, y;
    };
    // Positions are the fractions times the 320 by 520 window: 0.5 and 0.25 become 160 and 130.
    // Finger 9001 comes back as id 2, although id 0 was free again by then.
    const Want want[] = {{Kind::TouchBegin, 0, 160, 130},
                         {Kind::TouchBegin, 1, 0, 520},
                         {Kind::TouchMove, 0, 240, 260},
                         {Kind::TouchEnd, 0, 240, 260},
                         {Kind::TouchBegin, 2, 32, 52}};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].kind, want[i].kind) << i;
        EXPECT_EQ(out[i].touchPointID, want[i].id) << i;
        EXPECT_NEAR(out[i].x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(out[i].y, want[i].y, 1e-3) << i;
        EXPECT_FLOAT_EQ(out[i].pressure, 0.5) << i;
    }
}

TEST(SdlInput, MouseButtonsWheelAndKeys) {
    SdlInput input;
    std::vector<InputEvent> out;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    input.translate(e, 320, 520, out);
    e.button.button = SDL_BUTTON_X1;  // no event of ours
    input.translate(e, 320, 520, out);
    // SDL_Event is a union: without clearing it, bytes of the button event would be read as wheel
    // fields.
    SDL_zero(e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.mouseX = 5;
    e.wheel.mouseY = 6;
    input.translate(e, 320, 520, out);
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_RSHIFT;
    e.key.keysym.scancode = SDL_SCANCODE_RSHIFT;
    e.key.keysym.mod = KMOD_RSHIFT;
    input.translate(e, 320, 520, out);

    // Four events went in; the X1 button left nothing behind.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::MouseDown);
    EXPECT_EQ(out[0].button, InputEvent::RIGHT);
    EXPECT_EQ(out[0].x, 10);
    EXPECT_EQ(out[0].y, 20);
    EXPECT_EQ(out[1].kind, Kind::MouseWheel);
    EXPECT_EQ(out[1].delta, -2);  // a flipped wheel scrolls the other way
    EXPECT_EQ(out[1].x, 5);
    EXPECT_EQ(out[2].kind, Kind::KeyDown);
    EXPECT_EQ(out[2].keyCode, 16);
    EXPECT_EQ(out[2].keyLocation, 2);
    EXPECT_TRUE(out[2].repeat);  // auto-repeat stays a key-down
    EXPECT_TRUE(out[2].shiftKey);
}

// The range has one more step below zero than above. Dividing by 32767 alone would take -32768 to
// about -1.00003, and dividing by 32768 would leave the top just short of 1.
TEST(SdlInput, AxisValuesSpanMinusOneToOne) {
    EXPECT_EQ(SdlInput::axisValue(32767), 1.0);
    EXPECT_EQ(SdlInput::axisValue(-32768), -1.0);
    EXPECT_EQ(SdlInput::axisValue(0), 0.0);
}

TEST(InputDevices, CursorStateReachesTheWindowAndTiltIsUnsupported) {
    std::vector<bool> shown;
    // Hidden while no sink is set, so the state has to be kept for the sink that comes later.
    Mouse::hide();
    Mouse::setCursorSink([&](bool visible) { shown.push_back(visible); });  // a window opens: told at once
    Mouse::show();
    Mouse::hide();
    EXPECT_FALSE(Mouse::isVisible());
    // The sink holds a reference to a local vector, so it must be gone before the test returns.
    // The show() after it changes the state but is not recorded.
    Mouse::setCursorSink(nullptr);
    Mouse::show();
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Mouse::isVisible());

    EXPECT_FALSE(Accelerometer::isSupported());
    EXPECT_EQ(Accelerometer::x(), 0);
}

TEST(Signal, ListenersRemovedOrAddedDuringDispatch) {
    Signal<int> signal;
    std::vector<int> calls;
    // Declared before the first listener, which captures both by reference; second gets its value
    // only after that listener is added.
    Signal<int>::Id second = 0, added = 0;
    signal.add([&](int v) {
        calls.push_back(v);
        signal.remove(second);                                         // not called by this dispatch
        added = signal.add([&](int w) { calls.push_back(100 + w); });  // first called by the next
    });
    second = signal.add([&](int v) { calls.push_back(-v); });
    signal.dispatch(1);
    // Neither -1 from the removed listener nor 101 from the added one appears.
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_FALSE(signal.has(second));
    EXPECT_TRUE(signal.has(added));
    EXPECT_FALSE(signal.remove(second));
}

}  // namespace
}  // namespace platform
