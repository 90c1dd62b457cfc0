#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Joystick.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// The application's frames poll SDL and deliver joystick and gamepad events to the device classes.
struct Pump {
    std::unique_ptr<App> app = App::createSdl();
    void operator()() {
        for (int i = 0; i < 3; ++i) app->frame();
    }
};

// SDL reports resting positions when a device opens and closes; the test looks at real moves.
std::vector<std::string> moves(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.find(" 0.000000") == std::string::npos && line.find("center") == std::string::npos)
            out.push_back(line);
    return out;
}

// Takes the case's listeners off the device classes' connect signals however it ends, so that no later case's
// devices report into a log that is gone.
struct ConnectListeners {
    Signal<std::shared_ptr<Joystick>>::Id joystick = 0;
    Signal<std::shared_ptr<Gamepad>>::Id gamepad = 0;
    ~ConnectListeners() {
        Joystick::onConnect.remove(joystick);
        Gamepad::onConnect.remove(gamepad);
    }
};

TEST(Gamepads, VirtualJoystickWithRuntimeMappingReportsButtonsAxesAndHats) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Before the application: closing it at the end, however the case ends, still reports into the log.
    std::vector<std::string> log;
    ConnectListeners listeners;
    Pump pump;

    listeners.joystick = Joystick::onConnect.add([&](std::shared_ptr<Joystick> j) {
        log.push_back("joystick " + std::to_string(j->id()) + " " + j->name() + " axes " +
                      std::to_string(j->numAxes()) + " buttons " + std::to_string(j->numButtons()) + " hats " +
                      std::to_string(j->numHats()));
        j->onAxisMove.add([&](int axis, double value) {
            log.push_back("axis " + std::to_string(axis) + " " + std::to_string(value));
        });
        j->onButtonDown.add([&](int b) { log.push_back("button down " + std::to_string(b)); });
        j->onButtonUp.add([&](int b) { log.push_back("button up " + std::to_string(b)); });
        j->onHatMove.add([&](int hat, JoystickHatPosition p) {
            log.push_back("hat " + std::to_string(hat) + (p.up() ? " up" : "") + (p.left() ? " left" : "") +
                          (p.center() ? " center" : ""));
        });
        j->onDisconnect.add([&] { log.push_back("joystick gone"); });
    });
    listeners.gamepad = Gamepad::onConnect.add([&](std::shared_ptr<Gamepad> g) {
        log.push_back("gamepad " + std::to_string(g->id()));
        g->onButtonDown.add([&](GamepadButton b) { log.push_back("pad down " + std::to_string(int(b))); });
        g->onButtonUp.add([&](GamepadButton b) { log.push_back("pad up " + std::to_string(int(b))); });
        g->onAxisMove.add([&](GamepadAxis a, double v) {
            log.push_back("pad axis " + std::to_string(int(a)) + " " + std::to_string(v));
        });
        g->onDisconnect.add([&] { log.push_back("gamepad gone"); });
    });

    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;  // no automatic mapping: only ours makes it a gamepad
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.nhats = 1;
    desc.vendor_id = 0x1209;
    // The mappings added stay for the life of the process (they are given to SDL again whenever it starts): each
    // run plugs in a model that no mapping names yet.
    static Uint16 unmappedModel = 0x7e57;
    desc.product_id = unmappedModel++;
    desc.name = "Test Stick";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);

    pump();
    ASSERT_EQ(log, std::vector<std::string>{"joystick 0 Test Stick axes 2 buttons 4 hats 1"});
    ASSERT_EQ(Joystick::devices().size(), 1u);
    EXPECT_TRUE(Gamepad::devices().empty());
    std::string guid = Joystick::devices().at(0)->guid();
    ASSERT_EQ(guid.size(), 32u);

    // Button 1 is the pad's A, axis 0 its left stick across, the hat its d-pad.
    std::string mapping = guid + ",Test Stick,a:b1,b:b0,x:b3,y:b2,leftx:a0,lefty:a1,dpup:h0.1,dpleft:h0.8,";
    EXPECT_EQ(Gamepad::addMappings({mapping}), 1);
    EXPECT_EQ(Gamepad::addMappings({"not a mapping"}), 0);
    log.clear();
    pump();
    EXPECT_EQ(log, std::vector<std::string>{"gamepad 0"});

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
    ASSERT_NE(joystick, nullptr);
    log.clear();
    SDL_JoystickSetVirtualButton(joystick, 1, SDL_PRESSED);
    pump();
    SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
    pump();
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_UP);
    pump();
    SDL_JoystickSetVirtualButton(joystick, 1, SDL_RELEASED);
    pump();
    EXPECT_EQ(moves(log),
              (std::vector<std::string>{"pad down 0", "button down 1", "pad axis 0 1.000000", "axis 0 1.000000",
                                        "pad down 11", "hat 0 up", "pad up 0", "button up 1"}));

    log.clear();
    SDL_JoystickDetachVirtual(index);
    pump();
    // Unplugging lets go of what was held (the d-pad) before the device goes.
    EXPECT_EQ(moves(log), (std::vector<std::string>{"pad up 11", "gamepad gone", "joystick gone"}));
    EXPECT_TRUE(Joystick::devices().empty());
    EXPECT_TRUE(Gamepad::devices().empty());
}

}  // namespace
}  // namespace platform
