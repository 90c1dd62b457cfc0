#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/input/InputEvent.h"
#include "platform/system/Signal.h"

namespace platform {

// The connected devices of one kind by id, and the steps of connecting and disconnecting that joysticks and
// gamepads share.
template <class Device>
class DeviceRegistry {
public:
    using Map = std::map<std::int32_t, std::shared_ptr<Device>>;

    const Map& devices() const { return devices_; }

    // A connect event: a new id gets the device `make` builds, listed before onConnect hears of it.
    template <class Make>
    void connect(std::int32_t id, Make make, Signal<std::shared_ptr<Device>>& onConnect) {
        if (devices_.count(id)) return;
        std::shared_ptr<Device> device = make();
        devices_[id] = device;
        onConnect.dispatch(device);
    }
    // The device an event names, held so it stays alive while its listeners run; null for an unknown id.
    std::shared_ptr<Device> find(std::int32_t id) const {
        auto it = devices_.find(id);
        return it == devices_.end() ? nullptr : it->second;
    }
    void remove(std::int32_t id) { devices_.erase(id); }
    // Sends each listed device a disconnect event through the kind's own handler.
    void disconnectAll(InputEvent::Kind disconnect, void (*handle)(const InputEvent&)) {
        while (!devices_.empty()) handle(InputEvent::deviceEvent(disconnect, devices_.begin()->first));
    }

private:
    Map devices_;
};

}  // namespace platform
