/*
 * Defines the single event record that input producers fill in and that the joystick and gamepad
 * handlers read. It is one flat struct instead of a type per event: `kind` tells which fields
 * carry meaning, and the others keep their defaults. The static factories build on `of`, directly
 * or through `pointer` and `deviceEvent`, and then set the fields of their own kind. A producer
 * may fill further fields afterwards, as SdlInput does with modifiers, character codes and GUIDs.
 */
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One thing that happened to the window or an input device. Both backends produce these (the real window
// from SDL's events, tests and the headless backend by injecting them), and the application delivers them
// all the same way at the start of a frame. Positions are in window pixels.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        WindowFocusIn,
        WindowFocusOut,
        WindowResize,
        WindowMove,
        WindowMinimize,
        WindowRestore,
        WindowMaximize,
        WindowEnterFullscreen,
        WindowLeaveFullscreen,
        WindowMouseLeave,
        WindowClose,
        WindowHide,
        WindowShow,
        JoystickConnect,
        JoystickDisconnect,
        JoystickAxis,
        JoystickButtonDown,
        JoystickButtonUp,
        JoystickHat,
        JoystickTrackball,
        GamepadConnect,
        GamepadDisconnect,
        GamepadAxis,
        GamepadButtonDown,
        GamepadButtonUp,
        Quit,
    };

    // Unscoped on purpose of use: the values convert to the plain integer `button` field without a
    // cast.
    enum MouseButton : std::int32_t { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

    // A default-constructed event is a Quit, so set the kind before delivering one; the factories
    // do this through `of`.
    Kind kind = Kind::Quit;

    // Keys.
    std::int32_t keyCode = 0;
    // The key factories leave this and `keyLocation` at 0; SdlInput sets both after calling them.
    std::int32_t charCode = 0;
    std::int32_t keyLocation = 0;
    bool repeat = false;
    // No factory sets the modifiers. SdlInput adds them to key, mouse and touch events, while its
    // device events leave them false.
    bool shiftKey = false, ctrlKey = false, altKey = false, commandKey = false;

    // Mouse and touch; the new size of a resized window (x = width, y = height) or place of a moved one.
    double x = 0, y = 0;
    std::int32_t button = LEFT;
    std::int32_t delta = 0;
    // On a move from SdlInput this tells whether the left button is held; on a press or release it
    // is true for the press, whichever button it was.
    bool buttonDown = false;
    std::int32_t touchPointID = 0;
    // Stays at 1 unless the producer knows better, so an injected touch has full pressure.
    double pressure = 1;

    // Joysticks and gamepads: the device, which axis, button, hat or trackball, its value.
    std::int32_t device = 0;
    // Its meaning follows `kind`: with JoystickAxis 2 is the third axis, with JoystickHat the
    // third hat.
    std::int32_t index = 0;
    double value = 0;
    std::int32_t hatPosition = 0;
    double dx = 0, dy = 0;
    // Describes a device on connect.
    std::string name;
    // Neither connect factory takes a GUID, so it is empty unless the producer assigns it.
    std::string guid;
    // Filled by `joystickConnect` only; a gamepad connect leaves all four at 0.
    std::int32_t numAxes = 0, numButtons = 0, numHats = 0, numTrackballs = 0;

    static InputEvent keyDown(std::int32_t keyCode, bool repeat = false) {
        InputEvent e = of(Kind::KeyDown);
        e.keyCode = keyCode;
        e.repeat = repeat;
        return e;
    }
    static InputEvent keyUp(std::int32_t keyCode) {
        InputEvent e = of(Kind::KeyUp);
        e.keyCode = keyCode;
        return e;
    }
    static InputEvent mouseMove(double x, double y) { return pointer(Kind::MouseMove, x, y); }
    static InputEvent mouseDown(double x, double y, std::int32_t button = LEFT) {
        InputEvent e = pointer(Kind::MouseDown, x, y);
        e.button = button;
        return e;
    }
    static InputEvent mouseUp(double x, double y, std::int32_t button = LEFT) {
        InputEvent e = pointer(Kind::MouseUp, x, y);
        e.button = button;
        return e;
    }
    static InputEvent mouseWheel(std::int32_t delta, double x = 0, double y = 0) {
        InputEvent e = pointer(Kind::MouseWheel, x, y);
        e.delta = delta;
        return e;
    }
    // `kind` is not checked, so pass one of the three touch kinds. The same id must be used from
    // begin to end for a finger to be followed.
    static InputEvent touch(Kind kind, std::int32_t id, double x, double y) {
        InputEvent e = pointer(kind, x, y);
        e.touchPointID = id;
        return e;
    }
    static InputEvent window(Kind kind) { return of(kind); }
    // The size travels in the position fields: 800 by 600 gives x = 800 and y = 600.
    static InputEvent windowResize(std::int32_t width, std::int32_t height) {
        InputEvent e = of(Kind::WindowResize);
        e.x = width;
        e.y = height;
        return e;
    }
    static InputEvent joystickConnect(std::int32_t device, std::string name, std::int32_t numAxes,
                                      std::int32_t numButtons, std::int32_t numHats = 0,
                                      std::int32_t numTrackballs = 0) {
        InputEvent e = of(Kind::JoystickConnect);
        e.device = device;
        e.name = std::move(name);
        e.numAxes = numAxes;
        e.numButtons = numButtons;
        e.numHats = numHats;
        e.numTrackballs = numTrackballs;
        return e;
    }
    // Also serves disconnects, which need just the device, and buttons, which leave `value` at 0.
    static InputEvent deviceEvent(Kind kind, std::int32_t device, std::int32_t index = 0, double value = 0) {
        InputEvent e = of(kind);
        e.device = device;
        e.index = index;
        e.value = value;
        return e;
    }
    static InputEvent joystickHat(std::int32_t device, std::int32_t hat, std::int32_t position) {
        InputEvent e = deviceEvent(Kind::JoystickHat, device, hat);
        e.hatPosition = position;
        return e;
    }
    static InputEvent joystickTrackball(std::int32_t device, std::int32_t ball, double dx, double dy) {
        InputEvent e = deviceEvent(Kind::JoystickTrackball, device, ball);
        e.dx = dx;
        e.dy = dy;
        return e;
    }
    static InputEvent gamepadConnect(std::int32_t device, std::string name) {
        InputEvent e = of(Kind::GamepadConnect);
        e.device = device;
        e.name = std::move(name);
        return e;
    }

    static InputEvent of(Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }

private:
    // Shared by the mouse and touch factories, since both kinds of event carry a position in `x`
    // and `y`.
    static InputEvent pointer(Kind kind, double x, double y) {
        InputEvent e = of(kind);
        e.x = x;
        e.y = y;
        return e;
    }
};

}  // namespace platform
