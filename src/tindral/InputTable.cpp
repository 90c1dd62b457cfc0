// The by-name table of Input: its statics, then its operations in declaration order. onJoystickConnected takes a
// platform device, which no script can hold, and is not reached by name.
#include "platform/events/Event.h"
#include "runtime/ClassBuilder.h"
#include "tindral/Input.h"
#include "tindral/ZorvGestureAgent.h"

// Each entry ties a text name to a static member of Input, so renaming a member here also changes
// the name by which it is looked up. The statics come from a list macro that is handed
// RT_STATIC_ENTRY and applies it to its items, so a static added to that list reaches this table
// without an edit here.
RT_CLASS_BEGIN(tindral::Input)
    TINDRAL_INPUT_STATICS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(resetStatics);
    // Written out instead of using RT_STATIC_METHOD because the cast names the exact signature to
    // bind: a text and a shared array of Int. A bare &Self::define cannot be resolved once define
    // has more than one overload.
    table.staticMethod(
        "define", static_cast<void (*)(const std::string&, const std::shared_ptr<rt::Array<rt::Int>>&)>(&Self::define));
    // This short form passes only a name and so cannot choose between overloads; a method that
    // gains a second signature needs the explicit cast used for define.
    RT_STATIC_METHOD(mapKey);
    RT_STATIC_METHOD(unmapKey);
    RT_STATIC_METHOD(getKeys);
    RT_STATIC_METHOD(mapJoystickButton);
    RT_STATIC_METHOD(unmapJoystickButton);
    RT_STATIC_METHOD(unmapControl);
    RT_STATIC_METHOD(unmapKeyboardFromControl);
    RT_STATIC_METHOD(unmapJoystickFromControl);
    RT_STATIC_METHOD(setJoySensitivity);
    RT_STATIC_METHOD(saveJoystickConfig);
    RT_STATIC_METHOD(loadJoystickConfig);
    RT_STATIC_METHOD(clearJoystickConfig);
    RT_STATIC_METHOD(loadInputConfig);
    RT_STATIC_METHOD(check);
    RT_STATIC_METHOD(pressed);
    RT_STATIC_METHOD(released);
    RT_STATIC_METHOD(getButtonPressure);
    RT_STATIC_METHOD(simulateKeyPress);
    RT_STATIC_METHOD(simulateKeyRelease);
    RT_STATIC_METHOD(enableJoystick);
    RT_STATIC_METHOD(enable);
    RT_STATIC_METHOD(update);
    RT_STATIC_METHOD(onSwipe);
    RT_STATIC_METHOD(controlPressed);
    RT_STATIC_METHOD(controlReleased);
    RT_STATIC_METHOD(controlStateUpdated);
    RT_STATIC_METHOD(onKeyDown);
    RT_STATIC_METHOD(onKeyUp);
    RT_STATIC_METHOD(onMouseDown);
    RT_STATIC_METHOD(onMouseUp);
    RT_STATIC_METHOD(onRightMouseDown);
    RT_STATIC_METHOD(onRightMouseUp);
    RT_STATIC_METHOD(onMiddleMouseDown);
    RT_STATIC_METHOD(onMiddleMouseUp);
    RT_STATIC_METHOD(onMouseWheel);
    RT_STATIC_METHOD(onJoyAxisMove);
    RT_STATIC_METHOD(onJoyBallMove);
    RT_STATIC_METHOD(onJoyHatMove);
    RT_STATIC_METHOD(onJoyButtonDown);
    RT_STATIC_METHOD(onJoyButtonUp);
    RT_STATIC_METHOD(joyPress);
    RT_STATIC_METHOD(joyRelease);
    RT_STATIC_METHOD(onTouchBegin);
    RT_STATIC_METHOD(onTouchMove);
    RT_STATIC_METHOD(onTouchEnd);
RT_CLASS_END()
