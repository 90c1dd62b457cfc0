/*
 * Scans one list of an EventMaster and calls a script function for each event of the wanted type.
 */
#include "tindral/event/NativeListener.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::event {

NativeListener::NativeListener(rt::Int metaType, rt::Int type, rt::Function fn)
    : metaType(metaType), type(type), fn(std::move(fn)) {}

void NativeListener::checkEvents(const std::shared_ptr<EventMaster>& queue) {
    std::shared_ptr<EventMaster::EventList> list = rt::deref(rt::deref(queue).eventTable).get(metaType);
    // A kind with no list in the table ends the scan before any call.
    if (!list) return;
    // The length is read again on each pass because fn may shrink the list; after a clear the loop
    // ends, unless fn has filed new events beyond i.
    for (rt::Int i = 0; i < list->length(); ++i) {
        // Held for the call: fn may empty the list.
        std::shared_ptr<TindralEvent> held = rt::nonNull(list->get(i));
        const TindralEvent& event = *held;
        if (event.type != type) continue;
        if (metaType == EventMaster::TYPE_ADS) {
            fn();
        } else if (metaType == EventMaster::TYPE_GAMECENTER || metaType == EventMaster::TYPE_KEYBOARD) {
            fn(std::string(event.data1));
        }
    }
}

}  // namespace tindral::event

RT_CLASS_BEGIN(tindral::event::NativeListener)
    RT_FIELD(metaType);
    RT_FIELD(type);
    RT_FIELD(fn);
    RT_METHOD(checkEvents);
    RT_CONSTRUCTOR(rt::Int, rt::Int, rt::Function);
RT_CLASS_END()
