/*
 * Applies joystick events to the registered Joystick objects. Connects and disconnects go to the
 * registry and return early; the remaining kinds need a registered device, whose matching signal
 * is then dispatched with the raw index and values. Kinds that are not listed in the switch have
 * no effect.
 */
#include "platform/input/Joystick.h"

#include "platform/input/DeviceRegistry.h"

namespace platform {

namespace {

DeviceRegistry<Joystick>& joystickRegistry() {
    static DeviceRegistry<Joystick> devices;
    return devices;
}

}  // namespace

const std::map<std::int32_t, std::shared_ptr<Joystick>>& Joystick::devices() {
    return joystickRegistry().devices();
}

void Joystick::handleEvent(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::JoystickConnect) {
        // Being inside a member function, the lambda may write the private counts. Gamepad has no
        // such fields and connects without this step.
        auto counts = [&](Joystick& joystick) {
            joystick.numAxes_ = event.numAxes;
            joystick.numButtons_ = event.numButtons;
            joystick.numHats_ = event.numHats;
            joystick.numTrackballs_ = event.numTrackballs;
        };
        joystickRegistry().connect(event, counts, onConnect);
        return;
    }
    if (event.kind == Kind::JoystickDisconnect) {
        joystickRegistry().disconnect(event.device);
        return;
    }
    auto joystick = joystickRegistry().find(event.device);
    if (!joystick) return;
    switch (event.kind) {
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
            // The constructor keeps just the four direction bits, so 9 reaches listeners as up and
            // left.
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
    // The registry receives this class's own disconnect kind and handler, the same pair that an
    // ordinary unplug goes through.
    joystickRegistry().disconnectAll(InputEvent::Kind::JoystickDisconnect, &Joystick::handleEvent);
}

}  // namespace platform
