#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Statics.h"
#include "runtime/Types.h"
#include "tindral/Control.h"
#include "tindral/Input.def"
#include "tindral/JoystickButton.h"
#include "tindral/JoystickState.h"

class ZorvGestureAgent;

namespace platform {
class Event;
class Joystick;
class Gamepad;
}  // namespace platform

namespace tindral {

// Raw input turned into named controls. Events change the state when they arrive; pressed and released last
// until update, which the engine runs after every logic step. Only class-level state: no instance is made.
//
// A control is down while any of its inputs holds it: letting go of one key (or gamepad input) releases the
// control only when none of its other keys and inputs is still held. (Releasing on the first input let go
// stopped the ship while the player still held its other key.)
class Input : public rt::Object {
public:
    RT_CLASS()

    using TouchMap = rt::StringMap<std::shared_ptr<platform::Event>>;
    using JoyStateMap = rt::IntMap<std::shared_ptr<JoystickState>>;
    using ControlList = rt::Array<std::shared_ptr<Control>>;
    using ControlMap = rt::StringMap<std::shared_ptr<Control>>;
    using KeyControlMap = rt::IntMap<std::shared_ptr<Control>>;

    TINDRAL_INPUT_STATICS(RT_STATIC_DECLARE)

    // ---- controls (Input.cpp)
    static void resetStatics();
    // Creates the control, or empties an existing one (the same object stays), then maps each key to it.
    static void define(const std::string& controlName, const std::shared_ptr<rt::Array<rt::Int>>& keyCodes);
    static void define(const std::string& controlName, std::initializer_list<rt::Int> keyCodes) {
        define(controlName, std::make_shared<rt::Array<rt::Int>>(keyCodes));
    }
    // The key drives the control (created when missing), taken from any other control.
    static void mapKey(rt::Int keyCode, const std::string& controlName);
    static void unmapKey(rt::Int keyCode);
    // The control's own key list (not a copy); null for an unknown name.
    static std::shared_ptr<rt::Array<rt::Int>> getKeys(const std::string& controlName);
    // The control loses every key and gamepad input and is released if held. Unknown names: nothing.
    static void unmapControl(const std::string& controlName);
    static void unmapKeyboardFromControl(const std::string& controlName);
    static void loadInputConfig();
    static bool check(const std::string& controlName);
    static bool pressed(const std::string& controlName);
    static bool released(const std::string& controlName);
    static rt::Float getButtonPressure(const std::string& controlName);
    static void simulateKeyPress(const std::string& controlName);
    static void simulateKeyRelease(const std::string& controlName);
    static void enable();
    static void enableJoystick() {}
    // The end of a logic step.
    static void update();
    static void controlPressed(const std::shared_ptr<Control>& control, rt::Float pressure);
    static void controlReleased(const std::shared_ptr<Control>& control);
    // Presses or releases the control to match all its inputs.
    static void controlStateUpdated(const std::shared_ptr<Control>& control);
    // One input of the control was let go: the control is released unless another of its inputs holds it.
    static void inputReleased(const std::shared_ptr<Control>& control);

    // ---- keyboard, mouse, wheel, touch, swipe (InputEvents.cpp)
    static void onSwipe(const std::shared_ptr<platform::Event>& event);
    static void onKeyDown(const std::shared_ptr<platform::Event>& event);
    static void onKeyUp(const std::shared_ptr<platform::Event>& event);
    static void onMouseDown(const std::shared_ptr<platform::Event>& event);
    static void onMouseUp(const std::shared_ptr<platform::Event>& event);
    static void onRightMouseDown(const std::shared_ptr<platform::Event>& event);
    static void onRightMouseUp(const std::shared_ptr<platform::Event>& event);
    static void onMiddleMouseDown(const std::shared_ptr<platform::Event>& event);
    static void onMiddleMouseUp(const std::shared_ptr<platform::Event>& event);
    static void onMouseWheel(const std::shared_ptr<platform::Event>& event);
    static void onTouchBegin(const std::shared_ptr<platform::Event>& event);
    static void onTouchMove(const std::shared_ptr<platform::Event>& event);
    static void onTouchEnd(const std::shared_ptr<platform::Event>& event);

    // ---- gamepads (InputGamepad.cpp)
    static void mapJoystickButton(const std::string& id, const std::string& controlName);
    static void unmapJoystickButton(const std::string& id);
    static void unmapJoystickFromControl(const std::string& controlName);
    static void setJoySensitivity(rt::Float value) { _joySensitivity = value; }
    static void saveJoystickConfig(const std::string& name);
    static void loadJoystickConfig(const std::string& name);
    static void clearJoystickConfig();
    static void onJoystickConnected(const std::shared_ptr<platform::Joystick>& joystick);
    // A device the controller database maps: its buttons and sticks by the common pad layout, its d-pad as a hat.
    static void onGamepadConnected(const std::shared_ptr<platform::Gamepad>& gamepad);
    static void onJoyAxisMove(const std::shared_ptr<JoystickState>& state, rt::Int axis, rt::Float value);
    static void onJoyBallMove(const std::shared_ptr<JoystickState>&, rt::Int, rt::Float, rt::Float) {}
    // position: the platform's hat bits (JoystickHatPosition).
    static void onJoyHatMove(const std::shared_ptr<JoystickState>& state, rt::Int hat, rt::Int position);
    static void onJoyButtonDown(const std::shared_ptr<JoystickState>& state, rt::Int button);
    static void onJoyButtonUp(const std::shared_ptr<JoystickState>& state, rt::Int button);
    static void joyPress(const std::string& id, rt::Float pressure);
    static void joyRelease(const std::string& id);

    // For the gamepad side: subscribe to device connects, and end every device subscription.
    static void subscribeGamepads();
    static void unsubscribeGamepads();
    // The largest pressure any of the control's inputs gives now. allDevices: an input without a device
    // prefix counts on every gamepad (otherwise only on device 0, as the mapping operations read it).
    static rt::Float heldPressure(const Control& control, bool allDevices);
    // The named control; made (as define makes it) when no control has the name.
    static std::shared_ptr<Control> controlNamed(const std::string& controlName);
    // mouseX and mouseY from the stage's pointer: after every step, and as each pointer event arrives, so that
    // the next step reports a press, a release or a move where it happened rather than where the pointer was
    // at the end of the step before.
    static void takePointer();
};

}  // namespace tindral
