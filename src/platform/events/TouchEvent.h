/*
 * Declares the event that carries one touch point's id, position, size, pressure and modifier keys
 * to listeners.
 */
#pragma once

#include <memory>

#include "platform/events/Event.h"

namespace platform {

// A declaration is enough for the shared_ptr below and avoids including the display classes here.
class InteractiveObject;

// A touch point event; touchPointID tells the fingers apart for the whole of one touch.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_OUT = "touchOut";
    static constexpr const char* TOUCH_OVER = "touchOver";
    static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";
    static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
    static constexpr const char* TOUCH_TAP = "touchTap";

    // Bubbles by default, unlike the base Event. commandKey comes before controlKey, the reverse
    // of KeyboardEvent's order.
    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false, int touchPointID = 0,
                        bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0, double sizeX = 0,
                        double sizeY = 0, double pressure = 0,
                        std::shared_ptr<InteractiveObject> relatedObject = nullptr, bool ctrlKey = false,
                        bool altKey = false, bool shiftKey = false, bool commandKey = false, bool controlKey = false);

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    // Not constructor arguments: they stay 0 until assigned on the finished event.
    double stageX = 0;
    double stageY = 0;
    double sizeX = 0;
    double sizeY = 0;
    double pressure = 0;
    // May be null; otherwise the object lives at least as long as the event holds it.
    std::shared_ptr<InteractiveObject> relatedObject;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool commandKey = false;
    bool controlKey = false;

    // A field added to this class must be carried over here too, or it is lost when the event is
    // dispatched again.
    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
