/*
 * Turns the pointer events of a display object into gesture events dispatched on that same object.
 * In the gesture modes a raw event becomes a TouchPoint and goes through handleTouch, a state
 * machine that starts in READY, compares samples with the stored ones and returns through setReady
 * when a gesture ends. In touch-point mode the events skip that machine and are only renamed.
 * handleEvent is the receiving side: as a listener on the owner it applies the gestures to
 * position, scale and rotation. The agent must be held by a shared_ptr before events arrive, since
 * dispatching uses shared_from_this.
 */
#include "tindral/ZorvGestureAgent.h"

#include <cmath>

#include "platform/app/Lib.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Multitouch.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/ZorvGestureEvent.h"
#include "tindral/utils/motion/TweenFloat2.h"
#include "tindral/utils/motion/TweenManager.h"
#include "tindral/utils/motion/TweenTimer.h"

using tindral::utils::motion::TweenFloat2;
using tindral::utils::motion::TweenManager;

namespace _ZorvGestureAgent {

// The local position is worked out from the stage position, not taken from the event's localX and
// localY, because those are relative to the event's target, which can be a child of the owner or
// the overlay. Time is in seconds: a timer reading of 1250 gives 1.25.
TouchPoint::TouchPoint(const platform::DisplayObject& owner, const platform::MouseEvent& event, rt::Int touchId)
    : tid(touchId), sx(event.stageX), sy(event.stageY), spt(event.stageX, event.stageY) {
    lpt = owner.globalToLocal(spt);
    lx = lpt.x;
    ly = lpt.y;
    std::int32_t ms = platform::Lib::getTimer();
    time = ms > 0 ? ms / 1000.0 : 0;
}

rt::Float TouchPoint::distSqr(const TouchPoint& other) const {
    rt::Float dx = sx - other.sx, dy = sy - other.sy;
    return dx * dx + dy * dy;
}

}  // namespace _ZorvGestureAgent

const std::vector<std::string> ZorvGestureAgent::touchEvents = {
    "touchBegin", "touchEnd", "touchMove", "touchOver", "touchOut", "touchRollOver", "touchRollOut", "touchTap"};
const std::vector<std::string> ZorvGestureAgent::mouseEvents = {"mouseDown", "mouseUp",  "mouseMove", "mouseOver",
                                                                "mouseOut",  "rollOver", "rollOut",   "click"};
const std::vector<std::string> ZorvGestureAgent::geTouchEvents = {"touchBegin", "touchEnd", "touchMove", "touchOut"};
const std::vector<std::string> ZorvGestureAgent::geMouseEvents = {"mouseDown", "mouseUp", "mouseMove", "mouseOut"};
const std::vector<std::pair<std::string, std::string>> ZorvGestureAgent::MAP = {
    {"mouseDown", ZorvGestureEvent::TOUCH_BEGIN},    {"touchBegin", ZorvGestureEvent::TOUCH_BEGIN},
    {"mouseUp", ZorvGestureEvent::TOUCH_END},        {"touchEnd", ZorvGestureEvent::TOUCH_END},
    {"mouseMove", ZorvGestureEvent::TOUCH_MOVE},     {"touchMove", ZorvGestureEvent::TOUCH_MOVE},
    {"mouseOver", ZorvGestureEvent::TOUCH_OVER},     {"touchOver", ZorvGestureEvent::TOUCH_OVER},
    {"mouseOut", ZorvGestureEvent::TOUCH_OUT},       {"touchOut", ZorvGestureEvent::TOUCH_OUT},
    {"rollOver", ZorvGestureEvent::TOUCH_ROLL_OVER}, {"touchRollOver", ZorvGestureEvent::TOUCH_ROLL_OVER},
    {"rollOut", ZorvGestureEvent::TOUCH_ROLL_OUT},   {"touchRollOut", ZorvGestureEvent::TOUCH_ROLL_OUT},
    {"click", ZorvGestureEvent::TOUCH_TAP},          {"touchTap", ZorvGestureEvent::TOUCH_TAP},
};
// Must stay below MAP: statics in one source file are initialised in the order of their
// definitions, and initTypeMap reads MAP.
std::shared_ptr<rt::StringMap<std::string>> ZorvGestureAgent::typeMap = ZorvGestureAgent::initTypeMap();
bool ZorvGestureAgent::initialized = false;
rt::Float ZorvGestureAgent::moveToleSqr = 1.0;

bool ZorvGestureAgent::multitouchSupported() {
    return platform::Multitouch::supportsTouchEvents && platform::Multitouch::maxTouchPoints > 1;
}

std::shared_ptr<rt::StringMap<std::string>> ZorvGestureAgent::initTypeMap() {
    auto map = std::make_shared<rt::StringMap<std::string>>();
    for (const auto& [from, to] : MAP) map->set(from, to);
    return map;
}

// Works once while initialized stays true, so the tolerance follows the stage size at that moment.
// It is 0.8 percent of the stage diagonal: 800 by 600 has a diagonal of 1000, a tolerance of 8
// pixels and a stored square of 64. With no stage the square is 0 and no move is filtered out.
void ZorvGestureAgent::init() {
    if (initialized) return;
    initialized = true;
    rt::Float w = 0, h = 0;
    if (auto& stage = tindral::Engine::stage) {
        w = stage->stageWidth();
        h = stage->stageHeight();
    }
    rt::Float tolerance = 0.008 * std::hypot(w, h);
    moveToleSqr = tolerance * tolerance;
    if (platform::Multitouch::supportsTouchEvents)
        platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
}

// A null owner leaves an agent that listens to nothing and dispatches nothing. The listeners
// capture this and not a weak pointer, because weak_from_this is still empty while the constructor
// runs.
ZorvGestureAgent::ZorvGestureAgent(std::shared_ptr<platform::InteractiveObject> ownerObject, rt::Int agentMode) {
    init();
    owner = std::move(ownerObject);
    mode = agentMode;
    if (!owner) return;
    owner->setMouseEnabled(true);
    listenEvents = mode == TOUCH_POINT ? mouseEvents : geMouseEvents;
    // The listeners point back at the agent without owning it: the destructor takes them off.
    if (mode == TOUCH_POINT) {
        handler = rt::Function::fromLambda([this](const std::shared_ptr<platform::Event>& e) { convertMouse(e); });
    } else {
        handler = rt::Function::fromLambda([this](const std::shared_ptr<platform::Event>& e) { onMouse(e); });
    }
    for (const auto& type : listenEvents) owner->addEventListener(type, handler);
    if (mode == GESTURE_CAPTURE && tindral::Engine::stage) {
        resizeListener = rt::Function::fromLambda([this](const std::shared_ptr<platform::Event>&) {
            // A resized stage needs a new overlay; the old one must not stay on top swallowing every pointer.
            takeOverlayOff();
            overlay = nullptr;
        });
        tindral::Engine::stage->addEventListener(platform::Event::RESIZE, resizeListener);
        resizeStage = tindral::Engine::stage;
    }
    setReady();
}

// detach calls none of the dispatching methods, which matters here: shared_from_this throws once
// the last shared_ptr is gone. It leaves the resize listener alone, so that one is removed
// separately, if the stage still exists.
ZorvGestureAgent::~ZorvGestureAgent() {
    detach();
    if (auto stage = std::dynamic_pointer_cast<platform::EventDispatcher>(resizeStage.lock()))
        stage->removeEventListener(platform::Event::RESIZE, resizeListener);
}

void ZorvGestureAgent::onMouse(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::MouseEvent>(event);
    if (!e) return;
    // Moves and outs count only while the button is held, so hovering feeds no gesture.
    if (e->type != "mouseDown" && e->type != "mouseUp" && !e->buttonDown) return;
    auto type = typeMap->find(e->type);
    handleTouch(type ? *type : std::string(), *e, true, 0);
}

void ZorvGestureAgent::onTouch(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::TouchEvent>(event);
    if (!e) return;
    // The first finger down becomes touch0 and stays primary until setReady; another id is the
    // second finger. Once touch1 is set a third finger is dropped: with ids 5 and 7 down, an event
    // of id 9 ends here.
    bool primary = !touch0 || touch0->tid == e->touchPointID;
    if (!primary && touch1 && touch1->tid != e->touchPointID) return;
    auto mouse = touchToMouse(*e);
    auto type = typeMap->find(e->type);
    handleTouch(type ? *type : std::string(), *mouse, primary, e->touchPointID);
}

namespace {

void dispatchConverted(ZorvGestureAgent& agent, const std::string& type, bool bubbles, bool cancelable, double lx,
                       double ly, double sx, double sy, rt::Int id) {
    if (!agent.owner) return;
    auto self = std::static_pointer_cast<ZorvGestureAgent>(agent.shared_from_this());
    agent.owner->dispatchEvent(std::make_shared<ZorvGestureEvent>(type, bubbles, cancelable, lx, ly, sx, sy, id, self));
}

}  // namespace

void ZorvGestureAgent::convertMouse(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::MouseEvent>(event);
    if (!e) return;
    // Click passes without the button test because it arrives after the release, when buttonDown
    // is already false.
    if (e->type != "mouseDown" && e->type != "mouseUp" && e->type != "click" && !e->buttonDown) return;
    auto type = typeMap->find(e->type);
    dispatchConverted(*this, type ? *type : std::string(), e->bubbles, e->cancelable, e->localX, e->localY, e->stageX,
                      e->stageY, 0);
}

void ZorvGestureAgent::convertTouch(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::TouchEvent>(event);
    if (!e) return;
    auto type = typeMap->find(e->type);
    dispatchConverted(*this, type ? *type : std::string(), e->bubbles, e->cancelable, e->localX, e->localY, e->stageX,
                      e->stageY, e->touchPointID);
}

std::shared_ptr<platform::MouseEvent> ZorvGestureAgent::touchToMouse(const platform::TouchEvent& e) {
    static const std::vector<std::pair<std::string, std::string>> types = {
        {"touchBegin", "mouseDown"},   {"touchEnd", "mouseUp"},    {"touchMove", "mouseMove"},
        {"touchOut", "mouseOut"},      {"touchOver", "mouseOver"}, {"touchRollOut", "rollOut"},
        {"touchRollOver", "rollOver"}, {"touchTap", "click"}};
    std::string type = "mouseMove";
    for (const auto& [from, to] : types)
        if (e.type == from) type = to;
    auto mouse =
        std::make_shared<platform::MouseEvent>(type, e.bubbles, e.cancelable, e.localX, e.localY, e.relatedObject,
                                               e.ctrlKey, e.altKey, e.shiftKey, false, 0, e.commandKey, e.controlKey);
    mouse->stageX = e.stageX;
    mouse->stageY = e.stageY;
    return mouse;
}

void ZorvGestureAgent::dispatchAt(const std::string& type, const TouchPoint& tp, rt::Dynamic extra) {
    if (!owner) return;
    auto self = std::static_pointer_cast<ZorvGestureAgent>(shared_from_this());
    owner->dispatchEvent(
        std::make_shared<ZorvGestureEvent>(type, true, false, tp.lx, tp.ly, tp.sx, tp.sy, 0, self, std::move(extra)));
}

bool ZorvGestureAgent::handleTouch(const std::string& type, const platform::MouseEvent& event, bool primary,
                                   rt::Int id) {
    if (!owner) return false;
    auto tp = std::make_shared<TouchPoint>(*owner, event, id);
    auto prev = primary ? touch0 : touch1;
    // Measured from the last accepted sample, not from the last event, so slow drift adds up until
    // it counts. With a square of 64, a move of 5 pixels (25) is dropped and one of 9 pixels (81)
    // passes.
    if (type == ZorvGestureEvent::TOUCH_MOVE && prev && prev->distSqr(*tp) < moveToleSqr) return false;

    const bool begin = type == ZorvGestureEvent::TOUCH_BEGIN;
    const bool end = type == ZorvGestureEvent::TOUCH_END;
    const bool move = type == ZorvGestureEvent::TOUCH_MOVE;
    switch (state) {
        case READY:
            if (!(primary && begin)) return false;
            state = BEGIN;
            touch0 = tp;
            {
                // The timer holds the agent weakly, so a pending long press does not keep it
                // alive. The delay goes from seconds to milliseconds: 1.0 gives 1000.
                std::weak_ptr<rt::Object> weak = weak_from_this();
                longPressTimer = TweenManager::timer(rt::toInt(longPressDelay * 1000));
                longPressTimer->doOnComplete(rt::Function::fromLambda([weak, tp] {
                    if (auto self = std::static_pointer_cast<ZorvGestureAgent>(weak.lock())) self->sendLongPress(*tp);
                }));
            }
            if (tweener) {
                TweenManager::cancel(tweener);
                tweener = nullptr;
            }
            // The overlay covers the stage, so the drag is still followed when the pointer leaves
            // the owner. Its fill is nearly invisible but gives the sprite an area for the pointer
            // to hit. An owner that is not on a stage goes without and relies on its own
            // listeners.
            if (mode == GESTURE_CAPTURE) {
                if (auto* stage = owner->stage()) {
                    if (!overlay) {
                        overlay = std::make_shared<platform::Sprite>();
                        overlay->setName("overlay");
                        overlay->graphics()->beginFill(0xFFFFFF, 1.0 / 255);
                        overlay->graphics()->drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
                        overlay->graphics()->endFill();
                    }
                    stage->addChild(overlay);
                    for (const auto& t : listenEvents) overlay->addEventListener(t, handler);
                }
            }
            return true;
        case BEGIN:
            if (primary && end) {
                dispatchAt(ZorvGestureEvent::GESTURE_TAP, *tp);
                setReady();
                return true;
            }
            if (primary && move) {
                // The pan must be built before setMove replaces touch0. It holds the step since
                // the last sample, not the whole way: samples at x 100, 110 and 125 give pans of
                // 10 and 15.
                dispatchAt(ZorvGestureEvent::GESTURE_PAN, *tp,
                           rt::Dynamic(std::make_shared<GesturePoint>(tp->sx - touch0->sx, tp->sy - touch0->sy)));
                setMove(*tp);
                return true;
            }
            if (!primary && begin) {
                setTwoFingerMove(*tp);
                return true;
            }
            return false;
        case MOVE:
            if (primary && move) {
                dispatchAt(ZorvGestureEvent::GESTURE_PAN, *tp,
                           rt::Dynamic(std::make_shared<GesturePoint>(tp->sx - touch0->sx, tp->sy - touch0->sy)));
                setMove(*tp);
                return true;
            }
            if (primary && end) {
                swipeTest(*tp);
                return true;
            }
            if (!primary && begin) {
                dispatchAt(ZorvGestureEvent::GESTURE_BEGIN, *tp);
                setTwoFingerMove(*tp);
                return true;
            }
            // Leaving the owner ends the drag as a release would. The target test skips outs that
            // bubble up from a child, and capture mode is excluded because there the overlay goes
            // on following the pointer outside the owner.
            if (primary && type == ZorvGestureEvent::TOUCH_OUT && mode != GESTURE_CAPTURE &&
                event.target.get() == owner.get()) {
                swipeTest(*tp);
                return true;
            }
            return false;
        case TWO_FINGER_MOVE:
            // Either finger lifting ends the gesture for both, since setReady drops both samples.
            // The finger still down is then ignored until a new begin.
            if (end) {
                dispatchAt(ZorvGestureEvent::GESTURE_END, *tp);
                setReady();
                return true;
            }
            if (move) {
                pinchStep(*tp, primary);
                return true;
            }
            return false;
        default:
            return true;
    }
}

// Goes back to READY whether or not a swipe is sent. The speed comes from touchList, whose front
// is the sample before touch0, so a swipe needs at least two accepted moves: after one, the list
// holds just the starting point and is empty once ref is taken.
void ZorvGestureAgent::swipeTest(const TouchPoint& tp) {
    if (swipeTimeout > 0 && !(tp.time - touch0->time < swipeTimeout)) {
        setReady();
        return;
    }
    if (touchList.empty()) {
        setReady();
        return;
    }
    auto ref = touchList.front();
    touchList.erase(touchList.begin());
    // Walks back to the oldest sample within SWIPE_SAMPLE_TIME of ref. With ref at 1.10 s and x
    // 200, a sample at 1.00 s (x 160) is kept and one at 0.85 s stops the loop. Then 40 pixels in
    // 0.10 s is 400 per second, and VELOCITY_RATIO leaves 100.
    std::shared_ptr<TouchPoint> old;
    for (const auto& sample : touchList) {
        if (ref->time - sample->time > SWIPE_SAMPLE_TIME) break;
        old = sample;
    }
    // Samples that share a time give no speed: no swipe rather than an infinite or undefined one.
    if (!old || !(ref->time - old->time > 0)) {
        setReady();
        return;
    }
    rt::Float dx = ref->sx - old->sx, dy = ref->sy - old->sy;
    rt::Float angle = std::atan2(dy, dx);
    rt::Float speed = std::hypot(dx, dy) / (ref->time - old->time) * VELOCITY_RATIO;
    dispatchAt(ZorvGestureEvent::GESTURE_SWIPE, tp,
               rt::Dynamic(std::make_shared<GesturePoint>(speed * std::cos(angle), speed * std::sin(angle))));
    setReady();
}

// Measures one finger's step against the other finger's stored position. Scale and rotation (in
// radians) are relative to the previous sample, not to the start: fingers 100 pixels apart that
// move to 110 give 1.1, and 121 next gives 1.1 again, so listeners must accumulate them. Replacing
// the moved finger's sample at the end is what makes the next step relative.
void ZorvGestureAgent::pinchStep(const TouchPoint& tp, bool primary) {
    auto other = primary ? touch1 : touch0;
    auto last = primary ? touch0 : touch1;
    if (!other || !last) return;
    rt::Float before = platform::Point::distance(last->spt, other->spt);
    rt::Float scale = platform::Point::distance(tp.spt, other->spt) / before;
    rt::Float rotation =
        std::atan2(tp.sy - other->sy, tp.sx - other->sx) - std::atan2(last->sy - other->sy, last->sx - other->sx);
    platform::Point centre((other->lpt.x + last->lpt.x) / 2, (other->lpt.y + last->lpt.y) / 2);
    platform::Point stageCentre = owner->localToGlobal(centre);
    auto self = std::static_pointer_cast<ZorvGestureAgent>(shared_from_this());
    // Touches that coincided have no scale to compare against: no pinch.
    if (before > 0 && std::isfinite(scale) && scale != 1) {
        owner->dispatchEvent(std::make_shared<ZorvGestureEvent>(ZorvGestureEvent::GESTURE_PINCH, true, false, centre.x,
                                                                centre.y, stageCentre.x, stageCentre.y, 0, self,
                                                                rt::Dynamic(scale)));
    }
    // The owner is tested again because a pinch listener may have called detach, which clears it.
    if (rotation != 0 && owner) {
        owner->dispatchEvent(std::make_shared<ZorvGestureEvent>(ZorvGestureEvent::GESTURE_ROTATION, true, false,
                                                                centre.x, centre.y, stageCentre.x, stageCentre.y, 0,
                                                                self, rt::Dynamic(rotation)));
    }
    (primary ? touch0 : touch1) = std::make_shared<TouchPoint>(tp);
}

// Back in READY, the finger still down is ignored, so its release gives no tap after the long
// press.
void ZorvGestureAgent::sendLongPress(const TouchPoint& tp) {
    dispatchAt(ZorvGestureEvent::GESTURE_LONG_PRESS, tp);
    setReady();
}

void ZorvGestureAgent::takeOverlayOff() {
    if (!overlay) return;
    for (const auto& t : listenEvents) overlay->removeEventListener(t, handler);
    if (auto* parent = overlay->parent()) parent->removeChild(overlay);
}

void ZorvGestureAgent::setReady() {
    state = READY;
    touch0 = touch1 = nullptr;
    touchList.clear();
    cancelLongPress();
    if (mode == GESTURE_CAPTURE) takeOverlayOff();
}

// Putting the old touch0 at the front keeps touchList newest first, which swipeTest relies on to
// stop at the first sample that is too old.
void ZorvGestureAgent::setMove(const TouchPoint& tp) {
    state = MOVE;
    if (touch0) touchList.insert(touchList.begin(), touch0);
    touch0 = std::make_shared<TouchPoint>(tp);
    cancelLongPress();
}

void ZorvGestureAgent::setTwoFingerMove(const TouchPoint& tp) {
    state = TWO_FINGER_MOVE;
    touch1 = std::make_shared<TouchPoint>(tp);
    cancelLongPress();
}

void ZorvGestureAgent::cancelLongPress() {
    if (longPressTimer) TweenManager::cancel(longPressTimer);
    longPressTimer = nullptr;
}

// Listeners come off before owner is cleared, as the pointer is needed to reach them. Afterwards
// the agent stays inert: without an owner, handleTouch and the dispatching helpers return at once.
void ZorvGestureAgent::detach() {
    stopTween();
    setReady();
    if (owner)
        for (const auto& type : listenEvents) owner->removeEventListener(type, handler);
    takeOverlayOff();
    owner = nullptr;
    overlay = nullptr;
}

// ---- the gesture handler

rt::Function ZorvGestureAgent::getHandler(rt::Int panFlags) {
    // A weak reference, so a listener left registered on the owner does not keep the agent alive
    // and does nothing once it is gone. The agent must already be held by a shared_ptr, or the
    // reference stays empty.
    std::weak_ptr<rt::Object> weak = weak_from_this();
    return rt::Function::fromLambda([weak, panFlags](const std::shared_ptr<platform::Event>& e) {
        if (auto self = std::static_pointer_cast<ZorvGestureAgent>(weak.lock())) self->handleEvent(panFlags, e);
    });
}

// Goes through the stage so that the parent's scale and rotation are allowed for; taking the
// difference of two points makes its position drop out. In a parent scaled by 2, a stage offset of
// 10 pixels gives 5. Without a parent the result is a zero offset.
platform::Point ZorvGestureAgent::localOffset(const platform::DisplayObject& object, const platform::Point& offset) {
    auto* parent = object.parent();
    if (!parent) return {};
    platform::Point at = parent->localToGlobal(platform::Point(object.x(), object.y()));
    platform::Point back = parent->globalToLocal(platform::Point(at.x + offset.x, at.y + offset.y));
    return {back.x - object.x(), back.y - object.y()};
}

// The target test keeps out gestures that bubble up from a child with an agent of its own.
void ZorvGestureAgent::handleEvent(rt::Int panFlags, const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<ZorvGestureEvent>(event);
    // An owner with no parent has no coordinates to move in.
    if (!e || !owner || e->target.get() != owner.get() || !owner->parent()) return;
    auto* parent = owner->parent();
    if (e->type == ZorvGestureEvent::GESTURE_PAN) {
        auto moved = e->extra.as<GesturePoint>();
        if (!moved) return;
        platform::Point d = localOffset(*owner, {moved->x, moved->y});
        if (panFlags & PAN_X) owner->setX(owner->x() + d.x);
        if (panFlags & PAN_Y) owner->setY(owner->y() + d.y);
    } else if (e->type == ZorvGestureEvent::GESTURE_PINCH || e->type == ZorvGestureEvent::GESTURE_ROTATION) {
        const bool pinch = e->type == ZorvGestureEvent::GESTURE_PINCH;
        rt::Float amount = e->extra.isNull() ? 0 : e->extra.toFloat();
        // The owner's origin is moved about the gesture centre as well, or the picture would slide
        // away from under the fingers. With a pinch of 1.1, an origin 100 pixels left of the
        // centre goes to 110 left; a rotation keeps the distance and turns the angle.
        platform::Point p = parent->localToGlobal(platform::Point(owner->x(), owner->y()));
        rt::Float dx = p.x - e->stageX, dy = p.y - e->stageY;
        rt::Float length = std::hypot(dx, dy) * (pinch ? amount : 1);
        rt::Float angle = std::atan2(dy, dx) + (pinch ? 0 : amount);
        platform::Point at(e->stageX + length * std::cos(angle), e->stageY + length * std::sin(angle));
        if (pinch) {
            owner->setScaleX(owner->scaleX() * amount);
            owner->setScaleY(owner->scaleY() * amount);
        } else {
            owner->setRotation(owner->rotation() + amount * R2D);
        }
        platform::Point local = parent->globalToLocal(at);
        owner->setX(local.x);
        owner->setY(local.y);
    } else if (e->type == ZorvGestureEvent::GESTURE_SWIPE) {
        auto velocity = e->extra.as<GesturePoint>();
        if (!velocity) return;
        // The slide covers the distance the velocity would give over SWIPE_SCROLL_TIME: 100 per
        // second for 2 seconds is 200 stage pixels, then converted to the parent's coordinates.
        platform::Point d = localOffset(*owner, {SWIPE_SCROLL_TIME * velocity->x, SWIPE_SCROLL_TIME * velocity->y});
        startTweenXY(owner, SWIPE_SCROLL_TIME, owner->x() + d.x, owner->y() + d.y);
    }
}

void ZorvGestureAgent::startTweenXY(const std::shared_ptr<platform::DisplayObject>& object, rt::Float duration,
                                    rt::Float x, rt::Float y) {
    if (!object) return;
    // Two slides at once would fight over the position.
    stopTween();
    auto tween = std::make_shared<TweenFloat2>();
    // The tween is given this update function, so a strong pointer back to the tween could form a
    // cycle. The weak pointer to the object lets it go while a slide runs.
    std::weak_ptr<platform::DisplayObject> target = object;
    std::weak_ptr<TweenFloat2> self = tween;
    tween->doOnUpdate(rt::Function::fromLambda([target, self] {
        auto o = target.lock();
        auto t = self.lock();
        if (!o || !t) return;
        o->setX(t->value1);
        o->setY(t->value2);
    }));
    tweener = tween;
    tween->tween(object->x(), x, object->y(), y, nullptr, rt::toInt(duration * 1000));
}

void ZorvGestureAgent::stopTween() {
    if (tweener) TweenManager::cancel(tweener);
    tweener = nullptr;
}

RT_CLASS_BEGIN(ZorvGestureAgent)
    RT_FIELD(mode);
    RT_FIELD(longPressDelay);
    RT_FIELD(swipeTimeout);
    RT_FIELD(owner);
    RT_FIELD(state);
    RT_STATIC(moveToleSqr);
    RT_STATIC(initialized);
    RT_METHOD(detach);
    RT_METHOD(stopTween);
RT_CLASS_END()
