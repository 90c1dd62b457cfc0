/*
 * Builds, copies and prints the base event. A clone carries only type, bubbles and cancelable;
 * target, phase and the stopped or prevented flags return to their defaults.
 */
#include "platform/events/Event.h"

#include "platform/events/EventDispatcher.h"

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}

Event::~Event() = default;

std::shared_ptr<Event> Event::clone() const {
    return std::make_shared<Event>(type, bubbles, cancelable);
}

std::string Event::toString() const {
    return "[Event type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false") +
           " cancelable=" + (cancelable ? "true" : "false") + "]";
}

}  // namespace platform
