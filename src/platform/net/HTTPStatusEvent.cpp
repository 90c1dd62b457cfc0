/*
 * Builds, copies and prints the event that carries a load's HTTP status.
 */
#include "platform/net/HTTPStatusEvent.h"

namespace platform {

HTTPStatusEvent::HTTPStatusEvent(std::string type, bool bubbles, bool cancelable, int status)
    : Event(std::move(type), bubbles, cancelable), status(status) {}

std::shared_ptr<Event> HTTPStatusEvent::clone() const {
    auto copy = std::make_shared<HTTPStatusEvent>(type, bubbles, cancelable, status);
    // The constructor takes no URL, so it has to be copied separately or the clone would lose it.
    copy->responseURL = responseURL;
    return copy;
}

std::string HTTPStatusEvent::toString() const {
    return "[HTTPStatusEvent type=\"" + type + "\" status=" + std::to_string(status) + "]";
}

}  // namespace platform
