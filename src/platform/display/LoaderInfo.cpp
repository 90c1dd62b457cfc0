/*
 * Keeps one shared record of loading progress and announces each report to listeners, storing the
 * new values before dispatching so that handlers already read the current state.
 */
#include "platform/display/LoaderInfo.h"

#include "platform/events/Event.h"

namespace platform {

const std::shared_ptr<LoaderInfo>& LoaderInfo::current() {
    static const std::shared_ptr<LoaderInfo> info = std::make_shared<LoaderInfo>();
    return info;
}

void LoaderInfo::progress(rt::Int loaded, rt::Int total) {
    bytesLoaded = loaded;
    bytesTotal = total;
    dispatchEvent(std::make_shared<Event>(PROGRESS));
}

void LoaderInfo::complete() {
    completed = true;
    dispatchEvent(std::make_shared<Event>(Event::COMPLETE));
}

}  // namespace platform
