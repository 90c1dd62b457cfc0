#pragma once

#include <memory>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "tindral/event/TindralEvent.h"

namespace tindral::event {

// The inbox of events from platform services, one list per kind of service. Nothing checks that an event's
// type belongs to the list it is filed in.
class EventMaster : public rt::Object {
public:
    RT_CLASS()

    static inline rt::Int TYPE_ADS = 1;
    static inline rt::Int TYPE_GAMECENTER = 3;
    static inline rt::Int TYPE_KEYBOARD = 4;

    using EventList = rt::Array<std::shared_ptr<TindralEvent>>;

    EventMaster();

    void addAdEvent(std::shared_ptr<TindralEvent> event);
    void addGameCenterEvent(std::shared_ptr<TindralEvent> event);
    void addKeyboardEvent(std::shared_ptr<TindralEvent> event);
    // Empties every list in place; the list objects stay.
    void clear();

    std::shared_ptr<rt::IntMap<std::shared_ptr<EventList>>> eventTable;

private:
    void add(rt::Int kind, std::shared_ptr<TindralEvent> event);
};

}  // namespace tindral::event
