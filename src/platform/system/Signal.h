#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners for one kind of notification (a window being restored, a joystick axis moving).
// `add` hands back an id that `remove` takes, so an owner can unsubscribe exactly what it subscribed.
// Listeners may add or remove listeners while being called: a removed one is not called any more, an added
// one is first called by the next dispatch. Exceptions thrown by a listener travel out of `dispatch`.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id add(Listener listener) {
        auto slot = std::make_shared<Slot>(Slot{++lastId, std::move(listener), false});
        slots.push_back(slot);
        return slot->id;
    }

    bool remove(Id id) {
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                slots.erase(it);
                return true;
            }
        }
        return false;
    }

    bool has(Id id) const {
        for (const auto& slot : slots)
            if (slot->id == id) return true;
        return false;
    }

    void removeAll() {
        for (auto& slot : slots) slot->removed = true;
        slots.clear();
    }

    std::size_t size() const { return slots.size(); }
    bool empty() const { return slots.empty(); }

    void dispatch(Args... args) {
        if (slots.empty()) return;
        auto snapshot = slots;
        for (auto& slot : snapshot) {
            if (!slot->removed) slot->listener(args...);
        }
    }

private:
    struct Slot {
        Id id;
        Listener listener;
        bool removed;
    };
    std::vector<std::shared_ptr<Slot>> slots;
    Id lastId = 0;
};

}  // namespace platform
