#pragma once

#include <memory>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class Joystick;
}

namespace tindral {

// The last known state of one gamepad: hat [horizontal, vertical] (-1, 0, 1), per axis the side it is past the
// threshold on and its raw value, per button whether it is held.
class JoystickState : public rt::Object {
public:
    RT_CLASS()

    JoystickState() = default;
    // numAxes entries of axisState and axisPressure, all 0.
    JoystickState(std::shared_ptr<platform::Joystick> joystick, rt::Int id, rt::Int numAxes);

    std::shared_ptr<platform::Joystick> joystick;
    std::shared_ptr<rt::Array<rt::Int>> hatState = rt::Array<rt::Int>::of({0, 0});
    std::shared_ptr<rt::Array<rt::Int>> axisState = std::make_shared<rt::Array<rt::Int>>();
    std::shared_ptr<rt::Array<rt::Float>> axisPressure = std::make_shared<rt::Array<rt::Float>>();
    std::shared_ptr<rt::Array<bool>> buttonState = std::make_shared<rt::Array<bool>>();

    // The device's id (a mapped gamepad has no raw joystick object).
    rt::Int id = 0;
    // Held d-pad directions of a mapped gamepad, as a hat position, so its d-pad reads like a hat.
    rt::Int dpad = 0;
};

}  // namespace tindral
