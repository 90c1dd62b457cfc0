#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/input/InputEvent.h"
#include "platform/system/Signal.h"

namespace platform {

// The connected devices of one kind by id, and the steps of connecting and disconnecting that joysticks and
// gamepads share. A device class names it a friend: it sets the device's id_, name_, guid_ and connected_.
template <class Device>
class DeviceRegistry {
public:
    using Map = std::map<std::int32_t, std::shared_ptr<Device>>;

    const Map& devices() const { return devices_; }

    // A connect event: a new id gets a device with the event's id, name and guid, which `complete` fills in
    // further, listed before onConnect hears of it.
    template <class Complete>
    void connect(const InputEvent& event, Complete complete, Signal<std::shared_ptr<Device>>& onConnect) {
        if (devices_.count(event.device)) return;
        auto device = std::make_shared<Device>();
        device->id_ = event.device;
        device->name_ = event.name;
        device->guid_ = event.guid;
        complete(*device);
        devices_[event.device] = device;
        onConnect.dispatch(device);
    }
    void connect(const InputEvent& event, Signal<std::shared_ptr<Device>>& onConnect) {
        auto asItIs = [](Device&) {};
        connect(event, asItIs, onConnect);
    }
    // A disconnect event: the device leaves the list, then hears that it is gone. Unknown ids are dropped.
    void disconnect(std::int32_t id) {
        std::shared_ptr<Device> device = find(id);
        if (!device) return;
        devices_.erase(id);
        device->connected_ = false;
        device->onDisconnect.dispatch();
    }
    // The device an event names, held so it stays alive while its listeners run; null for an unknown id.
    std::shared_ptr<Device> find(std::int32_t id) const {
        auto it = devices_.find(id);
        return it == devices_.end() ? nullptr : it->second;
    }
    // Sends each listed device a disconnect event through the kind's own handler.
    void disconnectAll(InputEvent::Kind disconnect, void (*handle)(const InputEvent&)) {
        while (!devices_.empty()) handle(InputEvent::deviceEvent(disconnect, devices_.begin()->first));
    }

private:
    Map devices_;
};

}  // namespace platform
