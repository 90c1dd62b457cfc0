#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Turns SDL's keyboard, mouse, touch, joystick and game-controller events into input events. It opens the
// devices SDL announces and closes them when they go. A device has one id for both its joystick and its
// gamepad side: the smallest number not in use when it connects, so a pad plugged in again gets its old
// number back and device 0 is always the first pad present.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Returns true when the event was an input event (translated into `out`, possibly to nothing).
    // `windowWidth`/`windowHeight` scale the normalised touch positions to window pixels.
    bool translate(const SDL_Event& event, std::int32_t windowWidth, std::int32_t windowHeight,
                   std::vector<InputEvent>& out);
    // Opens the gamepad side of joysticks that a mapping added since they connected now describes.
    void openNewControllers(std::vector<InputEvent>& out);
    // Closes every device, reporting the disconnects.
    void closeAll(std::vector<InputEvent>& out);

    // Stick positions from SDL's 16-bit range to -1…1.
    static double axisValue(Sint16 raw);

private:
    struct Device {
        std::int32_t id = -1;
        SDL_Joystick* joystick = nullptr;
        SDL_GameController* controller = nullptr;
    };
    Device& deviceFor(SDL_JoystickID instance);
    void release(SDL_JoystickID instance);
    std::int32_t idOf(SDL_JoystickID instance) const;
    // Opens one side of the device at `deviceIndex` (its joystick or its controller) unless that side is open
    // already; the device, or null when nothing was opened.
    template <class Handle>
    Device* openSide(int deviceIndex, Handle* Device::*side, Handle* (*open)(int));
    // The disconnect of one side of a device, and that side closed; false when it was not open.
    static bool closeSide(Device& device, bool controller, std::vector<InputEvent>& out);
    // A device gone: its disconnect, then it is closed and forgotten.
    void closeDevice(SDL_JoystickID instance, bool controller, std::vector<InputEvent>& out);
    // An axis move or a button of a known device (value 0 for buttons).
    void deviceValue(InputEvent::Kind kind, SDL_JoystickID instance, int index, double value,
                     std::vector<InputEvent>& out) const;
    void openJoystick(int deviceIndex, std::vector<InputEvent>& out);
    void openController(int deviceIndex, std::vector<InputEvent>& out);

    std::map<SDL_JoystickID, Device> devices_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::int32_t> touches_;
    std::int32_t nextTouchId_ = 0;
};

}  // namespace platform
