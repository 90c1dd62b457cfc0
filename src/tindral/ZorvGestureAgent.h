#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class DisplayObject;
class Event;
class InteractiveObject;
class MouseEvent;
class Sprite;
class Stage;
class TouchEvent;
}  // namespace platform
namespace tindral::utils::motion {
class TweenFloat2;
class TweenTimer;
}  // namespace tindral::utils::motion

namespace _ZorvGestureAgent {

// One sample of a touch: its id, its position in the owner's coordinates and on the stage, and its time (s).
struct TouchPoint {
    rt::Int tid = 0;
    rt::Float lx = 0, ly = 0;
    rt::Float sx = 0, sy = 0;
    platform::Point lpt, spt;
    rt::Float time = 0;

    TouchPoint(const platform::DisplayObject& owner, const platform::MouseEvent& event, rt::Int touchId);
    rt::Float distSqr(const TouchPoint& other) const;
};

}  // namespace _ZorvGestureAgent

// Watches the pointer events of one display object (its owner) and dispatches gestures on it: tap, long press,
// pan, swipe, and with two touches gesture begin, pinch, rotation and gesture end. In touch-point mode it only
// re-dispatches the pointer events under its own touch event names. getHandler gives a listener that applies the
// gestures to the owner (pan moves it, pinch scales, rotation turns it, a swipe flings it).
//
// The owner's listeners refer to the agent without owning it; the agent detaches itself when it goes.
class ZorvGestureAgent : public rt::Object {
public:
    RT_CLASS()
    using TouchPoint = _ZorvGestureAgent::TouchPoint;

    static constexpr rt::Int TOUCH_POINT = 1, GESTURE = 2, GESTURE_CAPTURE = 3;
    static constexpr rt::Int PAN_X = 1, PAN_Y = 2, PAN_XY = 3;
    static constexpr rt::Int READY = 0, BEGIN = 1, TWO_FINGER_MOVE = 2, MOVE = 4;
    static constexpr rt::Float R2D = 180 / 3.14159265358979323846;
    static constexpr rt::Float SWIPE_SCROLL_TIME = 2.0;
    static constexpr rt::Float SWIPE_SAMPLE_TIME = 0.2;
    static constexpr rt::Float VELOCITY_RATIO = 0.25;

    static const std::vector<std::string> touchEvents, mouseEvents, geTouchEvents, geMouseEvents;
    // Framework event type → the agent's touch event type.
    static const std::vector<std::pair<std::string, std::string>> MAP;
    static std::shared_ptr<rt::StringMap<std::string>> typeMap;
    static bool initialized;
    // The squared movement tolerance in stage pixels.
    static rt::Float moveToleSqr;
    static bool multitouchSupported();

    ZorvGestureAgent(std::shared_ptr<platform::InteractiveObject> owner, rt::Int mode = GESTURE);
    ~ZorvGestureAgent() override;
    ZorvGestureAgent(const ZorvGestureAgent&) = delete;
    ZorvGestureAgent& operator=(const ZorvGestureAgent&) = delete;

    static void init();
    static std::shared_ptr<rt::StringMap<std::string>> initTypeMap();

    void onMouse(const std::shared_ptr<platform::Event>& event);
    void onTouch(const std::shared_ptr<platform::Event>& event);
    void convertMouse(const std::shared_ptr<platform::Event>& event);
    void convertTouch(const std::shared_ptr<platform::Event>& event);
    static std::shared_ptr<platform::MouseEvent> touchToMouse(const platform::TouchEvent& event);
    // The state machine; true when the event was taken.
    bool handleTouch(const std::string& type, const platform::MouseEvent& event, bool primary, rt::Int id);
    void sendLongPress(const TouchPoint& tp);
    void setReady();
    void setMove(const TouchPoint& tp);
    void setTwoFingerMove(const TouchPoint& tp);
    void cancelLongPress();
    void detach();

    // ---- the gesture handler
    rt::Function getHandler(rt::Int panFlags = PAN_XY);
    void handleEvent(rt::Int panFlags, const std::shared_ptr<platform::Event>& event);
    // How far the object moves in its parent's coordinates for its stage position to move by offset.
    static platform::Point localOffset(const platform::DisplayObject& object, const platform::Point& offset);
    // Slides the object to (x, y) over duration seconds, stopping a slide already running.
    void startTweenXY(const std::shared_ptr<platform::DisplayObject>& object, rt::Float duration, rt::Float x,
                      rt::Float y);
    void stopTween();

    rt::Int mode = GESTURE;
    rt::Float longPressDelay = 1.0;
    rt::Float swipeTimeout = 0.1;
    std::shared_ptr<platform::InteractiveObject> owner;
    std::shared_ptr<TouchPoint> touch0, touch1;
    // Earlier samples of the first touch, newest first.
    std::vector<std::shared_ptr<TouchPoint>> touchList;
    std::vector<std::string> listenEvents;
    rt::Function handler;
    std::shared_ptr<tindral::utils::motion::TweenTimer> longPressTimer;
    // The running slide of the gesture handler.
    std::shared_ptr<tindral::utils::motion::TweenFloat2> tweener;
    std::shared_ptr<platform::Sprite> overlay;
    rt::Int state = READY;

private:
    void dispatchAt(const std::string& type, const TouchPoint& tp, rt::Dynamic extra = rt::Dynamic());
    void swipeTest(const TouchPoint& tp);
    void pinchStep(const TouchPoint& tp, bool primary);
    void takeOverlayOff();

    std::weak_ptr<rt::Object> resizeStage;
    rt::Function resizeListener;
};
