#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

class ZorvGestureAgent;

// A point carried in a gesture event's extra value (the pan movement, the swipe velocity).
class GesturePoint : public rt::Object {
public:
    GesturePoint(rt::Float x, rt::Float y) : x(x), y(y) {}
    rt::Float x = 0, y = 0;
    std::string toString() const override;
};

// The event the gesture recogniser dispatches on the object it watches: its own touch events in touch-point mode,
// the gestures otherwise. extra is a GesturePoint for pan and swipe, a number for pinch and rotation, else null.
class ZorvGestureEvent : public platform::Event {
public:
    RT_CLASS()

    static inline const std::string TOUCH_BEGIN = "zorv_touch_begin";
    static inline const std::string TOUCH_END = "zorv_touch_end";
    static inline const std::string TOUCH_MOVE = "zorv_touch_move";
    static inline const std::string TOUCH_OVER = "zorv_touch_over";
    static inline const std::string TOUCH_OUT = "zorv_touch_out";
    static inline const std::string TOUCH_ROLL_OVER = "zorv_touch_roll_over";
    // The text ends in roll_in: listeners registered by the constant and by that text get the same events.
    static inline const std::string TOUCH_ROLL_OUT = "zorv_touch_roll_in";
    static inline const std::string TOUCH_TAP = "zorv_touch_tap";
    static inline const std::string GESTURE_TAP = "zorv_gesture_tap";
    static inline const std::string GESTURE_LONG_PRESS = "zorv_gesture_long_press";
    static inline const std::string GESTURE_PAN = "zorv_gesture_pan";
    static inline const std::string GESTURE_SWIPE = "zorv_gesture_swipe";
    static inline const std::string GESTURE_BEGIN = "zorv_gesture_begin";
    static inline const std::string GESTURE_PINCH = "zorv_gesture_pinch";
    static inline const std::string GESTURE_ROTATION = "zorv_gesture_rotation";
    static inline const std::string GESTURE_END = "zorv_gesture_end";

    explicit ZorvGestureEvent(std::string type, bool bubbles = true, bool cancelable = false, rt::Float localX = 0,
                              rt::Float localY = 0, rt::Float stageX = 0, rt::Float stageY = 0,
                              rt::Int touchPointID = 0, std::shared_ptr<ZorvGestureAgent> agent = nullptr,
                              rt::Dynamic extra = rt::Dynamic());

    rt::Float localX = 0, localY = 0;
    rt::Float stageX = 0, stageY = 0;
    rt::Int touchPointID = 0;
    std::shared_ptr<ZorvGestureAgent> agent;
    rt::Dynamic extra;

    std::string toString() const override;
};
