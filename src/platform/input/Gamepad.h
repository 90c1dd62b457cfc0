#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/system/Signal.h"

namespace platform {

// Buttons and axes of a game controller laid out like the common console pad.
enum class GamepadButton : std::int32_t {
    A = 0,
    B,
    X,
    Y,
    BACK,
    GUIDE,
    START,
    LEFT_STICK,
    RIGHT_STICK,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
};

enum class GamepadAxis : std::int32_t { LEFT_X = 0, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT };

// A joystick that a controller mapping describes, with named buttons and axes. Mapping strings (one line of
// the usual controller database: GUID, name, then "a:b0,leftx:a0,...") can be added at run time.
class Gamepad {
public:
    static const std::map<std::int32_t, std::shared_ptr<Gamepad>>& devices();
    static inline Signal<std::shared_ptr<Gamepad>> onConnect;

    // Adds controller mappings; returns how many the controller layer accepted (all of them are kept and given
    // to it again whenever it starts). A malformed line is refused and does no harm.
    static std::int32_t addMappings(const std::vector<std::string>& mappings);
    static const std::vector<std::string>& mappings();

    std::int32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& guid() const { return guid_; }
    bool connected() const { return connected_; }

    // Sticks from -1 to 1, triggers from 0 to 1.
    Signal<GamepadAxis, double> onAxisMove;
    Signal<GamepadButton> onButtonDown;
    Signal<GamepadButton> onButtonUp;
    Signal<> onDisconnect;

    // For the application.
    static void handleEvent(const InputEvent& event);
    static void disconnectAll();
    // The controller layer that takes mappings while it runs (null when it stops); returns true when accepted.
    static void setMappingSink(std::function<bool(const std::string&)> sink);

private:
    template <class>
    friend class DeviceRegistry;

    std::int32_t id_ = 0;
    std::string name_, guid_;
    bool connected_ = true;
};

}  // namespace platform
