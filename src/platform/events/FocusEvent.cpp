/*
 * Builds and copies focus events; the copy shares relatedObject with the original, and so keeps
 * that object alive as long as the copy exists.
 */
#include "platform/events/FocusEvent.h"

namespace platform {

FocusEvent::FocusEvent(std::string type, bool bubbles, bool cancelable,
                       std::shared_ptr<InteractiveObject> relatedObject, bool shiftKey, unsigned keyCode)
    : Event(std::move(type), bubbles, cancelable),
      relatedObject(std::move(relatedObject)),
      shiftKey(shiftKey),
      keyCode(keyCode) {}

std::shared_ptr<Event> FocusEvent::clone() const {
    return std::make_shared<FocusEvent>(type, bubbles, cancelable, relatedObject, shiftKey, keyCode);
}

}  // namespace platform
