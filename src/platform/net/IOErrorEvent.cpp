/*
 * Builds, copies and prints the event that reports a failed load.
 */
#include "platform/net/IOErrorEvent.h"

namespace platform {

IOErrorEvent::IOErrorEvent(std::string type, bool bubbles, bool cancelable, std::string text, int errorID)
    : ErrorEvent(std::move(type), bubbles, cancelable, std::move(text), errorID) {}

// Passes every constructor argument on, so the copy keeps its type, text and ID.
std::shared_ptr<Event> IOErrorEvent::clone() const {
    return std::make_shared<IOErrorEvent>(type, bubbles, cancelable, text, errorID);
}

std::string IOErrorEvent::toString() const {
    return "[IOErrorEvent type=\"" + type + "\" text=\"" + text + "\"]";
}

}  // namespace platform
