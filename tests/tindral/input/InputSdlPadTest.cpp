#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/App.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Joystick.h"
#include "runtime/Trace.h"
#include "tindral/Input.h"

namespace tindral::test {
namespace {

// A pad as a player plugs it in: SDL sees a joystick, a controller mapping (added at run time, matched by its
// vendor and product) makes it a gamepad, and its buttons, stick and d-pad drive the controls by the common
// layout: A is button 0, the left stick across axis 0, the d-pad the hat.
TEST(SdlGamepad, AMappedPadPressesHoldsAndLetsGoWhenUnplugged) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto app = platform::App::createSdl();
    auto pump = [&] {
        for (int i = 0; i < 3; ++i) app->frame();
    };
    rt::TraceCapture traces;
    Input::resetStatics();
    for (const char* name : {"fire", "right", "ammo1"}) Input::define(name, {});
    Input::mapJoystickButton("0", "fire");
    Input::mapJoystickButton("+axis 0", "right");
    Input::mapJoystickButton("up hat", "ammo1");
    Input::subscribeGamepads();

    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.nhats = 1;
    desc.vendor_id = 0x1209;
    desc.product_id = 0x7e58;
    desc.name = "Plugged Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
    pump();
    ASSERT_EQ(platform::Joystick::devices().size(), 1u);
    const std::string guid = platform::Joystick::devices().begin()->second->guid();
    ASSERT_EQ(
        platform::Gamepad::addMappings({guid + ",Plugged Pad,a:b1,b:b0,leftx:a0,lefty:a1,dpup:h0.1,dpdown:h0.4,"}), 1);
    pump();
    ASSERT_EQ(platform::Gamepad::devices().size(), 1u);

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, 1, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_UP);
    pump();
    EXPECT_TRUE(Input::check("fire"));
    EXPECT_TRUE(Input::check("right"));
    EXPECT_DOUBLE_EQ(Input::getButtonPressure("right"), 1.0);
    EXPECT_TRUE(Input::check("ammo1"));
    pump();  // held: still down
    EXPECT_TRUE(Input::check("fire") && Input::check("right") && Input::check("ammo1"));

    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(Input::check("fire") || Input::check("right") || Input::check("ammo1"));
    EXPECT_EQ(Input::_joyState->count(), 0);
    EXPECT_EQ(Input::_joyControlMap->count(), 3);

    bool connected = false, disconnected = false;
    for (const auto& line : traces.lines()) {
        connected = connected || line.find("Connected Joystick: ") != std::string::npos;
        disconnected = disconnected || line.find("Disconnected Joystick: ") != std::string::npos;
    }
    EXPECT_TRUE(connected && disconnected);
    Input::resetStatics();
}

}  // namespace
}  // namespace tindral::test
