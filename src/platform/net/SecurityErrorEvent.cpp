/*
 * Carries the refusal of a load as an error event; clone builds the same class again, so a copy
 * keeps its type, and toString leaves out the errorID.
 */
#include "platform/net/SecurityErrorEvent.h"

namespace platform {

SecurityErrorEvent::SecurityErrorEvent(std::string type, bool bubbles, bool cancelable, std::string text, int errorID)
    : ErrorEvent(std::move(type), bubbles, cancelable, std::move(text), errorID) {}

std::shared_ptr<Event> SecurityErrorEvent::clone() const {
    return std::make_shared<SecurityErrorEvent>(type, bubbles, cancelable, text, errorID);
}

std::string SecurityErrorEvent::toString() const {
    return "[SecurityErrorEvent type=\"" + type + "\" text=\"" + text + "\"]";
}

}  // namespace platform
