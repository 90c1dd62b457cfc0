/*
 * Builds and copies uncaught error events, deriving the base class's text from the thrown value.
 */
#include "platform/events/UncaughtErrorEvent.h"

namespace platform {

UncaughtErrorEvent::UncaughtErrorEvent(std::string type, bool bubbles, bool cancelable, rt::Dynamic error)
    : ErrorEvent(std::move(type), bubbles, cancelable, error.toString()), error(std::move(error)) {}

std::shared_ptr<Event> UncaughtErrorEvent::clone() const {
    auto e = std::make_shared<UncaughtErrorEvent>(type, bubbles, cancelable, error);
    // Not a constructor argument, so it is copied by hand.
    e->exception = exception;
    return e;
}

}  // namespace platform
