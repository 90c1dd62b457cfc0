#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/input/InputEvent.h"
#include "platform/input/JoystickHatPosition.h"
#include "platform/system/Signal.h"

namespace platform {

// A raw joystick: numbered axes, buttons, hats and trackballs as the device reports them, whatever the
// device is. (A device that is also a known game controller is offered as a `Gamepad` too.)
class Joystick {
public:
    // Every connected device by id. Ids are small numbers given in order of connection.
    static const std::map<std::int32_t, std::shared_ptr<Joystick>>& devices();
    // A device was connected; it is listed in `devices` already.
    static inline Signal<std::shared_ptr<Joystick>> onConnect;

    std::int32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& guid() const { return guid_; }
    std::int32_t numAxes() const { return numAxes_; }
    std::int32_t numButtons() const { return numButtons_; }
    std::int32_t numHats() const { return numHats_; }
    std::int32_t numTrackballs() const { return numTrackballs_; }
    bool connected() const { return connected_; }

    // Axis index and value from -1 to 1.
    Signal<std::int32_t, double> onAxisMove;
    Signal<std::int32_t> onButtonDown;
    Signal<std::int32_t> onButtonUp;
    Signal<std::int32_t, JoystickHatPosition> onHatMove;
    // Trackball index and its motion since the last event, in device units.
    Signal<std::int32_t, double, double> onTrackballMove;
    // The device is gone; it has already left `devices`.
    Signal<> onDisconnect;

    // For the application: applies a joystick event (connect, disconnect, axis, button, hat, trackball).
    // Events of unknown devices are dropped.
    static void handleEvent(const InputEvent& event);
    // Disconnects every device (the application is shutting down).
    static void disconnectAll();

private:
    template <class>
    friend class DeviceRegistry;

    std::int32_t id_ = 0;
    std::string name_, guid_;
    std::int32_t numAxes_ = 0, numButtons_ = 0, numHats_ = 0, numTrackballs_ = 0;
    bool connected_ = true;
};

}  // namespace platform
