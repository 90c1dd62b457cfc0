/*
 * Builds, copies and prints keyboard events. The whole payload travels through the constructor, so
 * clone has nothing to assign afterwards.
 */
#include "platform/events/KeyboardEvent.h"

namespace platform {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, uint32_t charCode, uint32_t keyCode,
                             KeyLocation keyLocation, bool ctrlKey, bool altKey, bool shiftKey, bool controlKey,
                             bool commandKey)
    : Event(std::move(type), bubbles, cancelable),
      charCode(charCode),
      keyCode(keyCode),
      keyLocation(keyLocation),
      ctrlKey(ctrlKey),
      altKey(altKey),
      shiftKey(shiftKey),
      controlKey(controlKey),
      commandKey(commandKey) {}

std::shared_ptr<Event> KeyboardEvent::clone() const {
    // The five modifiers are adjacent bools, so a swapped pair would still compile; keep the
    // constructor's order.
    return std::make_shared<KeyboardEvent>(type, bubbles, cancelable, charCode, keyCode, keyLocation, ctrlKey, altKey,
                                           shiftKey, controlKey, commandKey);
}

std::string KeyboardEvent::toString() const {
    // The location prints as its number, for example keyLocation=1 for LEFT; modifiers are left
    // out.
    return "[KeyboardEvent type=\"" + type + "\" charCode=" + std::to_string(charCode) +
           " keyCode=" + std::to_string(keyCode) + " keyLocation=" + std::to_string(static_cast<int>(keyLocation)) +
           "]";
}

}  // namespace platform
