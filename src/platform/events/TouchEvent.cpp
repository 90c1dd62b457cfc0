/*
 * Builds, copies and prints touch events. Everything but the stage coordinates passes through the
 * constructor; those two are set on the finished event, so clone carries them over separately.
 */
#include "platform/events/TouchEvent.h"

#include "runtime/Number.h"

namespace platform {

TouchEvent::TouchEvent(std::string type, bool bubbles, bool cancelable, int touchPointID, bool isPrimaryTouchPoint,
                       double localX, double localY, double sizeX, double sizeY, double pressure,
                       std::shared_ptr<InteractiveObject> relatedObject, bool ctrlKey, bool altKey, bool shiftKey,
                       bool commandKey, bool controlKey)
    : Event(std::move(type), bubbles, cancelable),
      touchPointID(touchPointID),
      isPrimaryTouchPoint(isPrimaryTouchPoint),
      localX(localX),
      localY(localY),
      sizeX(sizeX),
      sizeY(sizeY),
      pressure(pressure),
      relatedObject(std::move(relatedObject)),
      ctrlKey(ctrlKey),
      altKey(altKey),
      shiftKey(shiftKey),
      commandKey(commandKey),
      controlKey(controlKey) {}

std::shared_ptr<Event> TouchEvent::clone() const {
    // Position, size and pressure are five doubles in a row, and the modifiers five bools; the
    // compiler does not notice a wrong order.
    auto e = std::make_shared<TouchEvent>(type, bubbles, cancelable, touchPointID, isPrimaryTouchPoint, localX, localY,
                                          sizeX, sizeY, pressure, relatedObject, ctrlKey, altKey, shiftKey, commandKey,
                                          controlKey);
    // A repeated dispatch sends a clone, and its listeners would otherwise see stage position 0,
    // 0.
    e->stageX = stageX;
    e->stageY = stageY;
    return e;
}

// Prints the touch id and the stage position; local position, size, pressure and modifiers are
// left out.
std::string TouchEvent::toString() const {
    return "[TouchEvent type=\"" + type + "\" touchPointID=" + std::to_string(touchPointID) +
           " stageX=" + rt::floatToString(stageX) + " stageY=" + rt::floatToString(stageY) + "]";
}

}  // namespace platform
