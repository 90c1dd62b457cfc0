/*
 * Routes gamepad events to the Gamepad object they belong to and keeps the controller mapping
 * strings. A connect or disconnect event changes the device registry, while axis and button events
 * look the device up and dispatch one of its signals. Mappings take a separate path: they are
 * stored here and passed to a replaceable sink, so they can be added before a sink exists.
 */
#include "platform/input/Gamepad.h"

#include "platform/input/DeviceRegistry.h"

namespace platform {

namespace {

// A function-local static is built on first use, so start-up code in other files can call this
// whatever the initialization order.
DeviceRegistry<Gamepad>& registry() {
    static DeviceRegistry<Gamepad> devices;
    return devices;
}

std::vector<std::string>& storedMappings() {
    static std::vector<std::string> mappings;
    return mappings;
}

std::function<bool(const std::string&)>& mappingSink() {
    static std::function<bool(const std::string&)> sink;
    return sink;
}

}  // namespace

const std::map<std::int32_t, std::shared_ptr<Gamepad>>& Gamepad::devices() {
    return registry().devices();
}

std::int32_t Gamepad::addMappings(const std::vector<std::string>& mappings) {
    std::int32_t accepted = 0;
    for (const auto& mapping : mappings) {
        if (mapping.empty()) continue;
        storedMappings().push_back(mapping);
        auto& sink = mappingSink();
        // Without a sink a non-empty mapping counts as accepted: three strings, one of them empty,
        // give 2. With a sink its answer decides, but a refused mapping stays stored.
        if (!sink || sink(mapping)) ++accepted;
    }
    return accepted;
}

const std::vector<std::string>& Gamepad::mappings() {
    return storedMappings();
}

void Gamepad::setMappingSink(std::function<bool(const std::string&)> sink) {
    mappingSink() = std::move(sink);
    if (!mappingSink()) return;
    // A new sink gets the whole list in the order added; its answers are ignored here.
    for (const auto& mapping : storedMappings()) mappingSink()(mapping);
}

void Gamepad::handleEvent(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::GamepadConnect) {
        registry().connect(event, onConnect);
        return;
    }
    if (event.kind == Kind::GamepadDisconnect) {
        registry().disconnect(event.device);
        return;
    }
    auto gamepad = registry().find(event.device);
    // Events for an id that is not registered are dropped.
    if (!gamepad) return;
    switch (event.kind) {
        case Kind::GamepadAxis:
            gamepad->onAxisMove.dispatch(static_cast<GamepadAxis>(event.index), event.value);
            break;
        case Kind::GamepadButtonDown:
            gamepad->onButtonDown.dispatch(static_cast<GamepadButton>(event.index));
            break;
        case Kind::GamepadButtonUp:
            gamepad->onButtonUp.dispatch(static_cast<GamepadButton>(event.index));
            break;
        default:
            break;
    }
}

void Gamepad::disconnectAll() {
    registry().disconnectAll(InputEvent::Kind::GamepadDisconnect, &Gamepad::handleEvent);
}

}  // namespace platform
