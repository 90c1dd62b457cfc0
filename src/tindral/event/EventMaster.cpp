/*
 * Files platform events into one table of three lists, keyed by service kind, where they stay for
 * listeners to read until clear empties them. The constructor makes the three lists up front, and
 * the public add methods differ only in the key they hand on.
 */
#include "tindral/event/EventMaster.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::event {

EventMaster::EventMaster() : eventTable(rt::IntMap<std::shared_ptr<EventList>>::make()) {
    eventTable->set(TYPE_ADS, EventList::make());
    eventTable->set(TYPE_GAMECENTER, EventList::make());
    eventTable->set(TYPE_KEYBOARD, EventList::make());
}

void EventMaster::add(rt::Int kind, std::shared_ptr<TindralEvent> event) {
    // Relies on the constructor having made a list for this kind; none is created here.
    rt::deref(rt::deref(eventTable).get(kind)).push(std::move(event));
}

void EventMaster::addAdEvent(std::shared_ptr<TindralEvent> event) {
    add(TYPE_ADS, std::move(event));
}

void EventMaster::addGameCenterEvent(std::shared_ptr<TindralEvent> event) {
    add(TYPE_GAMECENTER, std::move(event));
}

void EventMaster::addKeyboardEvent(std::shared_ptr<TindralEvent> event) {
    add(TYPE_KEYBOARD, std::move(event));
}

void EventMaster::clear() {
    for (rt::Int kind : {TYPE_ADS, TYPE_GAMECENTER, TYPE_KEYBOARD}) rt::deref(rt::deref(eventTable).get(kind)).clear();
}

}  // namespace tindral::event

RT_CLASS_BEGIN(tindral::event::EventMaster)
    RT_FIELD(eventTable);
    RT_METHOD(addAdEvent);
    RT_METHOD(addGameCenterEvent);
    RT_METHOD(addKeyboardEvent);
    RT_METHOD(clear);
    RT_STATIC(TYPE_ADS);
    RT_STATIC(TYPE_GAMECENTER);
    RT_STATIC(TYPE_KEYBOARD);
RT_CLASS_END()
