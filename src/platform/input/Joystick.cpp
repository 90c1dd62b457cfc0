#include "platform/input/Joystick.h"

namespace platform {

namespace {

std::map<std::int32_t, std::shared_ptr<Joystick>>& joystickRegistry() {
    static std::map<std::int32_t, std::shared_ptr<Joystick>> devices;
    return devices;
}

}  // namespace

const std::map<std::int32_t, std::shared_ptr<Joystick>>& Joystick::devices() {
    return joystickRegistry();
}

void Joystick::handleEvent(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    auto& devices = joystickRegistry();
    if (event.kind == Kind::JoystickConnect) {
        if (devices.count(event.device)) return;
        auto joystick = std::make_shared<Joystick>();
        joystick->id_ = event.device;
        joystick->name_ = event.name;
        joystick->guid_ = event.guid;
        joystick->numAxes_ = event.numAxes;
        joystick->numButtons_ = event.numButtons;
        joystick->numHats_ = event.numHats;
        joystick->numTrackballs_ = event.numTrackballs;
        devices[event.device] = joystick;
        onConnect.dispatch(joystick);
        return;
    }
    auto it = devices.find(event.device);
    if (it == devices.end()) return;
    auto joystick = it->second;  // keeps the device alive while its listeners run
    switch (event.kind) {
        case Kind::JoystickDisconnect:
            devices.erase(it);
            joystick->connected_ = false;
            joystick->onDisconnect.dispatch();
            break;
        case Kind::JoystickAxis:
            joystick->onAxisMove.dispatch(event.index, event.value);
            break;
        case Kind::JoystickButtonDown:
            joystick->onButtonDown.dispatch(event.index);
            break;
        case Kind::JoystickButtonUp:
            joystick->onButtonUp.dispatch(event.index);
            break;
        case Kind::JoystickHat:
            joystick->onHatMove.dispatch(event.index, JoystickHatPosition(event.hatPosition));
            break;
        case Kind::JoystickTrackball:
            joystick->onTrackballMove.dispatch(event.index, event.dx, event.dy);
            break;
        default:
            break;
    }
}

void Joystick::disconnectAll() {
    while (!joystickRegistry().empty()) {
        InputEvent event = InputEvent::deviceEvent(InputEvent::Kind::JoystickDisconnect, joystickRegistry().begin()->first);
        handleEvent(event);
    }
}

}  // namespace platform
