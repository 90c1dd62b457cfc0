/*
 * Builds, copies and prints error events; the copy goes through the constructor, which takes both
 * payload fields, so its dispatch state starts out fresh.
 */
#include "platform/events/ErrorEvent.h"

namespace platform {

ErrorEvent::ErrorEvent(std::string type, bool bubbles, bool cancelable, std::string text, int errorID)
    : Event(std::move(type), bubbles, cancelable), text(std::move(text)), errorID(errorID) {}

std::shared_ptr<Event> ErrorEvent::clone() const {
    return std::make_shared<ErrorEvent>(type, bubbles, cancelable, text, errorID);
}

std::string ErrorEvent::toString() const {
    return "[ErrorEvent type=\"" + type + "\" text=\"" + text + "\"]";
}

}  // namespace platform
