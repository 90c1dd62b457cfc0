#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Function.h"
#include "tindral/event/EventMaster.h"

namespace tindral::event {

// A script's interest in one event type of one service kind.
class NativeListener : public rt::Object {
public:
    RT_CLASS()

    NativeListener() = default;
    NativeListener(rt::Int metaType, rt::Int type, rt::Function fn);

    // Calls fn once for each queued event of this listener's kind and type (events filed by fn itself are
    // reached too): with no arguments for advertisements, with the event's data1 for the game centre and the
    // keyboard. The queue is left as it is.
    void checkEvents(const std::shared_ptr<EventMaster>& queue);

    rt::Int metaType = 0;
    rt::Int type = 0;
    rt::Function fn;
};

}  // namespace tindral::event
