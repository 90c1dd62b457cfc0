#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/JoystickButton.h"

namespace tindral {

// A named control: the keys and gamepad inputs that drive it, and its state. pressed and released last from the
// change to the next Input.update; pressure is 0 when up, 1 for a key, button or hat, |axis| for a stick.
class Control : public rt::Object {
public:
    RT_CLASS()

    explicit Control(std::string name) : name(std::move(name)) {}

    std::string name;
    std::shared_ptr<rt::Array<rt::Int>> keys = std::make_shared<rt::Array<rt::Int>>();
    std::shared_ptr<rt::Array<std::shared_ptr<JoystickButton>>> buttons =
        std::make_shared<rt::Array<std::shared_ptr<JoystickButton>>>();
    bool pressed = false;
    bool released = false;
    bool down = false;
    rt::Float pressure = 0;
};

}  // namespace tindral
