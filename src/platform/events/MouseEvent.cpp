/*
 * Builds, copies and prints pointer events. The stage coordinates are not constructor arguments:
 * they start at 0 and are assigned on the finished event, which is why copying takes an extra
 * step.
 */
#include "platform/events/MouseEvent.h"

#include "runtime/Number.h"

namespace platform {

MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double localX, double localY,
                       std::shared_ptr<InteractiveObject> relatedObject, bool ctrlKey, bool altKey, bool shiftKey,
                       bool buttonDown, int delta, bool commandKey, bool controlKey, int clickCount)
    : Event(std::move(type), bubbles, cancelable),
      localX(localX),
      localY(localY),
      relatedObject(std::move(relatedObject)),
      ctrlKey(ctrlKey),
      altKey(altKey),
      shiftKey(shiftKey),
      commandKey(commandKey),
      controlKey(controlKey),
      buttonDown(buttonDown),
      delta(delta),
      clickCount(clickCount) {}

std::shared_ptr<Event> MouseEvent::clone() const {
    // commandKey and controlKey come after delta here, apart from the other modifiers; a swapped
    // pair of bools would still compile.
    auto e = std::make_shared<MouseEvent>(type, bubbles, cancelable, localX, localY, relatedObject, ctrlKey, altKey,
                                          shiftKey, buttonDown, delta, commandKey, controlKey, clickCount);
    // Without these two lines an event dispatched a second time would report stage position 0, 0.
    e->stageX = stageX;
    e->stageY = stageY;
    return e;
}

std::string MouseEvent::toString() const {
    return "[MouseEvent type=\"" + type + "\" localX=" + rt::floatToString(localX) +
           " localY=" + rt::floatToString(localY) + " stageX=" + rt::floatToString(stageX) +
           " stageY=" + rt::floatToString(stageY) + " delta=" + std::to_string(delta) + "]";
}

}  // namespace platform
