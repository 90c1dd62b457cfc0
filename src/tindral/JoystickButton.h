#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral {

// One gamepad input ("3", "+axis 0", "up hat", "1, -axis 0" with several gamepads) parsed into
// a = [device, kind, index] for a button, [device, kind, index, direction] for an axis or a hat.
class JoystickButton : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int DEVICE = 0, TYPE = 1;
    static constexpr rt::Int UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3;
    static constexpr rt::Int AXIS = 0, HAT = 1, BUTTON = 2, BALL = 3;
    // Every button made, by id text: one text, one object. Never emptied.
    static std::shared_ptr<rt::StringMap<std::shared_ptr<JoystickButton>>> cacheFromID;

    static std::shared_ptr<JoystickButton> fromID(const std::string& id);

    JoystickButton() = default;
    bool equals(const std::shared_ptr<JoystickButton>& other) const { return other && other->id == id; }

    std::string id;
    std::shared_ptr<rt::Array<rt::Int>> a = std::make_shared<rt::Array<rt::Int>>();
};

}  // namespace tindral
