/*
 * Builds and copies full screen events; both flags pass through the constructor, so a clone needs
 * no assignments afterwards.
 */
#include "platform/events/FullScreenEvent.h"

namespace platform {

FullScreenEvent::FullScreenEvent(std::string type, bool bubbles, bool cancelable, bool fullScreen, bool interactive)
    : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}

std::shared_ptr<Event> FullScreenEvent::clone() const {
    return std::make_shared<FullScreenEvent>(type, bubbles, cancelable, fullScreen, interactive);
}

}  // namespace platform
