/*
 * Turns window input into display-list events and runs the per-frame broadcasts. A pointer
 * position goes through toStage, objectUnderPoint finds the target, moveOver reports what was left
 * and entered, and send builds the event in the target's local coordinates. Listeners can change
 * the tree at any step, so targets are hit tested again after moveOver and objects are held by
 * shared pointers while they are in use. Between events they are remembered only weakly. The input
 * functions run inside guarded, which passes exceptions to handleError.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Broadcast.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/FullScreenEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "runtime/Error.h"
#include "runtime/ValueError.h"

namespace platform {

namespace {

// Gives an owning pointer to a raw object, so that it outlives listeners that drop it. Null comes
// back for null and for an object no shared_ptr owns, so a stage must itself be held by a
// shared_ptr to receive pointer events through send.
template <class T>
std::shared_ptr<T> sharedOf(T* o) {
    if (!o) return nullptr;
    return std::dynamic_pointer_cast<T>(o->weak_from_this().lock());
}

// These three tables share the index of buttonDown_ and pressedOn_: 0 left, 1 middle, 2 right.
// Their order must stay that of MouseButton.
const char* const DOWN_TYPES[3] = {MouseEvent::MOUSE_DOWN, MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_DOWN};
const char* const UP_TYPES[3] = {MouseEvent::MOUSE_UP, MouseEvent::MIDDLE_MOUSE_UP, MouseEvent::RIGHT_MOUSE_UP};
const char* const CLICK_TYPES[3] = {MouseEvent::CLICK, MouseEvent::MIDDLE_CLICK, MouseEvent::RIGHT_CLICK};

// A value outside 0 to 2 counts as the left button, which keeps the array accesses in range.
int buttonIndex(MouseButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < 3 ? i : 0;
}

}  // namespace

Stage::Stage(int width, int height, std::optional<uint32_t> color)
    : windowWidth_(std::max(0, width)),
      windowHeight_(std::max(0, height)),
      color_(color),
      uncaught_(std::make_shared<EventDispatcher>()) {
    // The stage is its own stage; checks such as keep->stage() == this depend on it when the stage
    // is the target.
    DisplayObject::setStage(this);
}

Stage::~Stage() = default;

int Stage::stageWidth() const {
    // Each axis falls back separately: after setLogicalSize(800, 0) the width is 800 and the
    // height is the window's.
    return logicalWidth_ > 0 ? logicalWidth_ : windowWidth_;
}
int Stage::stageHeight() const {
    return logicalHeight_ > 0 ? logicalHeight_ : windowHeight_;
}

void Stage::setSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == windowWidth_ && height == windowHeight_) return;
    windowWidth_ = width;
    windowHeight_ = height;
    // The new size is stored first, so resize listeners already read it.
    guarded([&] { dispatchEvent(std::make_shared<Event>(Event::RESIZE)); });
}

void Stage::setLogicalSize(int width, int height) {
    logicalWidth_ = std::max(0, width);
    logicalHeight_ = std::max(0, height);
}

void Stage::setFrameLayout(std::optional<FrameLayout> layout) {
    if (layout) {
        const FrameLayout& l = *layout;
        bool usable = l.width > 0 && l.height > 0 && std::isfinite(l.x) && std::isfinite(l.y) &&
                      std::isfinite(l.scaleX) && std::isfinite(l.scaleY) && l.scaleX > 0 && l.scaleY > 0;
        if (!usable) layout.reset();
    }
    frameLayout_ = layout;
}

void Stage::setFrameRate(double fps) {
    // NaN and infinity leave the rate as it was, since clamp would let NaN through. Zero or a
    // negative rate becomes 0.01, and 5000 becomes 1000.
    if (std::isfinite(fps)) frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::setDisplayState(StageDisplayState s) {
    displayState_ = s;
    // The state is stored before the handler runs, so a handler that calls injectFullScreen at
    // once has the last word.
    if (displayStateHandler) displayStateHandler(s);
}

InteractiveObject* Stage::focus() const {
    auto o = focus_.lock();
    // An object off this stage reads as no focus, but focus_ is not cleared here: if it is put
    // back before the next change, it has the focus again.
    if (!o || o->stage() != this) return nullptr;
    return dynamic_cast<InteractiveObject*>(o.get());
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    auto old = sharedOf(focus());
    if (old == object) return;
    // Stored before either event, so listeners calling focus() see the new object. One that is not
    // on this stage is remembered but gets no focusIn.
    focus_ = object;
    if (old) old->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT, true, false, object));
    if (object && object->stage() == this)
        object->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN, true, false, old));
}

void Stage::handleError(std::exception_ptr error) {
    rt::Dynamic value;
    try {
        std::rethrow_exception(error);
    } catch (const rt::TextError& e) {
        value = e.text;
    } catch (const rt::ValueError& e) {
        value = e.value();
    } catch (const std::exception& e) {
        value = std::string(e.what());
    } catch (...) {
        value = std::string("Unknown error");
    }
    auto event = std::make_shared<UncaughtErrorEvent>(UncaughtErrorEvent::UNCAUGHT_ERROR, true, true, value);
    event->exception = error;
    // dispatchEvent returns true when no listener prevented the default. The error then leaves
    // through guarded to the application, and the work it interrupted is not resumed.
    if (uncaught_->dispatchEvent(event)) std::rethrow_exception(error);
}

void Stage::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        handleError(std::current_exception());
    }
}

void Stage::broadcast(const char* type) {
    unsigned bit = broadcast::bitOf(type);
    if (!bit) return;
    // A copy, because listeners may subscribe or unsubscribe while the loop runs. Objects added
    // during a round wait for the next one.
    std::vector<DisplayObject*> snapshot = broadcast::listeners(bit);
    for (DisplayObject* o : snapshot) {
        // Listeners may have destroyed or unsubscribed objects further down the snapshot.
        const auto& live = broadcast::listeners(bit);
        if (std::find(live.begin(), live.end(), o) == live.end()) continue;
        // Objects on no stage still get broadcasts; those on another stage are left to that one.
        if (o->stage() != this && o->stage() != nullptr) continue;
        // Keeps the object alive while its own listeners run.
        auto keep = o->weak_from_this().lock();
        guarded([&] { o->dispatchEvent(std::make_shared<Event>(type)); });
    }
}

void Stage::enterFrame() {
    broadcast(Event::ENTER_FRAME);
    broadcast(Event::EXIT_FRAME);
    if (invalidated_) {
        // Cleared before the broadcast, so an invalidate() from a render listener counts for the
        // next frame.
        invalidated_ = false;
        broadcast(Event::RENDER);
    }
}

void Stage::injectActivate(bool active) {
    broadcast(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Stage::injectFullScreen(bool fullScreen, bool interactive) {
    displayState_ = fullScreen
                        ? (interactive ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::FULL_SCREEN)
                        : StageDisplayState::NORMAL;
    guarded([&] {
        dispatchEvent(
            std::make_shared<FullScreenEvent>(FullScreenEvent::FULL_SCREEN, false, false, fullScreen, interactive));
    });
}

Point Stage::toStage(double wx, double wy) const {
    if (!std::isfinite(wx)) wx = 0;
    if (!std::isfinite(wy)) wy = 0;
    // Scales only when all four sizes are positive, which also rules out dividing by zero. With a
    // logical width of 800 in a 1600 pixel window, window x 400 becomes stage x 200.
    if (logicalWidth_ > 0 && logicalHeight_ > 0 && windowWidth_ > 0 && windowHeight_ > 0)
        return {wx * logicalWidth_ / windowWidth_, wy * logicalHeight_ / windowHeight_};
    return {wx, wy};
}

InteractiveObject* Stage::objectUnderPoint(double sx, double sy) {
    InteractiveObject* t = DisplayObjectContainer::pointerTarget(sx, sy);
    return t ? t : this;
}

void Stage::send(const char* type, InteractiveObject* target, const Pointer& p, const Point& sp, KeyModifiers mods,
                 bool bubbles, const std::shared_ptr<InteractiveObject>& related, int delta) {
    auto t = sharedOf(target);
    if (!t) return;
    Point local = t->globalToLocal(sp);
    if (p.touch) {
        auto e = std::make_shared<TouchEvent>(type, bubbles, false, p.id, p.primary, local.x, local.y, 0, 0, p.pressure,
                                              related, mods.ctrl, mods.alt, mods.shift, mods.command, mods.ctrl);
        e->stageX = sp.x;
        e->stageY = sp.y;
        t->dispatchEvent(e);
    } else {
        // The button state passed is always the left button's, whichever button the event is
        // about.
        auto e = std::make_shared<MouseEvent>(type, bubbles, false, local.x, local.y, related, mods.ctrl, mods.alt,
                                              mods.shift, buttonDown_[0], delta, mods.command, mods.ctrl);
        e->stageX = sp.x;
        e->stageY = sp.y;
        t->dispatchEvent(e);
    }
}

void Stage::moveOver(Pointer& p, InteractiveObject* target, const Point& sp, KeyModifiers mods) {
    auto oldObject = p.over.lock();
    auto* old = dynamic_cast<InteractiveObject*>(oldObject.get());
    if (old && old->stage() != this) old = nullptr;  // gone from the stage meanwhile: nothing to leave
    if (old == target) {
        p.over = sharedOf(target);
        return;
    }
    auto targetShared = sharedOf(target);
    auto oldShared = sharedOf(old);
    // Recorded before any event goes out, so input injected by a listener starts from the new
    // object.
    p.over = targetShared;
    // The branches from each object up to the stage; the part they share is neither left nor entered.
    std::vector<std::shared_ptr<DisplayObject>> oldChain, newChain;
    // Both chains are fixed before the first event, so listeners that move objects do not change
    // who is told. For A and B in the same parent P, the chains are A, P, stage and B, P, stage.
    for (DisplayObject* o = old; o; o = o->parent()) oldChain.push_back(sharedOf(o));
    for (DisplayObject* o = target; o; o = o->parent()) newChain.push_back(sharedOf(o));
    auto inChain = [](const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
        for (const auto& c : chain)
            if (c.get() == o) return true;
        return false;
    };
    const char* outType = p.touch ? TouchEvent::TOUCH_OUT : MouseEvent::MOUSE_OUT;
    const char* overType = p.touch ? TouchEvent::TOUCH_OVER : MouseEvent::MOUSE_OVER;
    const char* rollOutType = p.touch ? TouchEvent::TOUCH_ROLL_OUT : MouseEvent::ROLL_OUT;
    const char* rollOverType = p.touch ? TouchEvent::TOUCH_ROLL_OVER : MouseEvent::ROLL_OVER;
    if (old) {
        send(outType, old, p, sp, mods, true, targetShared);
        // Roll-outs run from the inside outwards and stop at the first shared ancestor. With a
        // null target nothing is shared, so the stage gets one too.
        for (const auto& o : oldChain) {
            if (!o || inChain(newChain, o.get())) break;
            send(rollOutType, dynamic_cast<InteractiveObject*>(o.get()), p, sp, mods, false, targetShared);
        }
    }
    if (target) {
        // Drops the shared end of the chain, then sends roll-overs from the outside inwards. For
        // B, P, stage against A, P, stage, top goes from 3 to 1 and only B is entered.
        size_t top = newChain.size();
        while (top > 0 && newChain[top - 1] && inChain(oldChain, newChain[top - 1].get())) --top;
        for (size_t i = top; i-- > 0;)
            if (newChain[i])
                send(rollOverType, dynamic_cast<InteractiveObject*>(newChain[i].get()), p, sp, mods, false, oldShared);
        send(overType, target, p, sp, mods, true, oldShared);
    }
}

InteractiveObject* Stage::mouseAt(double x, double y, KeyModifiers mods, Point& sp) {
    sp = toStage(x, y);
    // Recorded before the out and over events, so their listeners read the current pointer
    // position.
    pointer_ = sp;
    moveOver(mouse_, objectUnderPoint(sp.x, sp.y), sp, mods);
    // The out and over listeners may have moved things.
    return objectUnderPoint(sp.x, sp.y);
}

void Stage::injectMouseMove(double x, double y, KeyModifiers mods) {
    guarded([&] {
        Point sp;
        InteractiveObject* t = mouseAt(x, y, mods, sp);
        send(MouseEvent::MOUSE_MOVE, t, mouse_, sp, mods);
    });
}

void Stage::injectMouseDown(MouseButton button, double x, double y, KeyModifiers mods) {
    mouseButton(button, true, x, y, mods);
}

void Stage::injectMouseUp(MouseButton button, double x, double y, KeyModifiers mods) {
    mouseButton(button, false, x, y, mods);
}

void Stage::mouseButton(MouseButton button, bool down, double x, double y, KeyModifiers mods) {
    guarded([&] {
        int b = buttonIndex(button);
        Point sp;
        InteractiveObject* t = mouseAt(x, y, mods, sp);
        // Set after mouseAt, so out and over events from the move still carry the old state, while
        // the down or up event carries the new one.
        buttonDown_[b] = down;
        if (down) {
            pressedOn_[b] = sharedOf(static_cast<DisplayObject*>(t));
            send(DOWN_TYPES[b], t, mouse_, sp, mods);
            return;
        }
        auto pressed = pressedOn_[b].lock();
        // The press is used up before the up event, so an error in a listener cannot leave it
        // behind for a later release.
        pressedOn_[b].reset();
        // Keeps the target alive through the up listeners, since t is used again for the click.
        auto keep = sharedOf(static_cast<DisplayObject*>(t));
        send(UP_TYPES[b], t, mouse_, sp, mods);
        if (pressed && pressed.get() == keep.get() && keep->stage() == this) {
            send(CLICK_TYPES[b], t, mouse_, sp, mods);
        } else if (pressed && b == 0 && pressed->stage() == this) {
            send(MouseEvent::RELEASE_OUTSIDE, dynamic_cast<InteractiveObject*>(pressed.get()), mouse_, sp, mods);
        }
    });
}

void Stage::injectMouseWheel(double x, double y, int delta, KeyModifiers mods) {
    guarded([&] {
        Point sp;
        InteractiveObject* t = mouseAt(x, y, mods, sp);
        send(MouseEvent::MOUSE_WHEEL, t, mouse_, sp, mods, true, nullptr, delta);
    });
}

void Stage::injectMouseLeave() {
    guarded([&] {
        // Uses the last known position. Button states and presses are left alone, so a release
        // after coming back can still click.
        moveOver(mouse_, nullptr, pointer_, {});
        dispatchEvent(std::make_shared<Event>(Event::MOUSE_LEAVE));
    });
}

void Stage::injectTouch(TouchPhase phase, int id, double x, double y, double pressure, KeyModifiers mods) {
    guarded([&] {
        Point sp = toStage(x, y);
        auto it = touches_.find(id);
        if (phase == TouchPhase::BEGIN && it == touches_.end()) {
            Touch t;
            t.pointer.touch = true;
            t.pointer.id = id;
            // Read before the touch is added, so an empty map means this is the first point down.
            t.pointer.primary = touches_.empty();
            it = touches_.emplace(id, t).first;
        } else if (it == touches_.end()) {
            return;  // a move or end of a touch that never began
        }
        Pointer& p = it->second.pointer;
        p.pressure = pressure;
        InteractiveObject* target = objectUnderPoint(sp.x, sp.y);
        moveOver(p, target, sp, mods);
        target = objectUnderPoint(sp.x, sp.y);
        if (phase == TouchPhase::BEGIN) {
            // A repeated begin for a touch already down keeps the object it first began on, as
            // long as that is alive.
            if (!it->second.began.lock()) it->second.began = sharedOf(static_cast<DisplayObject*>(target));
            send(TouchEvent::TOUCH_BEGIN, target, p, sp, mods);
        } else if (phase == TouchPhase::MOVE) {
            send(TouchEvent::TOUCH_MOVE, target, p, sp, mods);
        } else {
            auto began = it->second.began.lock();
            auto keep = sharedOf(static_cast<DisplayObject*>(target));
            send(TouchEvent::TOUCH_END, target, p, sp, mods);
            if (began && began == keep && keep->stage() == this) send(TouchEvent::TOUCH_TAP, target, p, sp, mods);
            // Looked up again because listeners may have ended this touch themselves, leaving the
            // old iterator stale.
            it = touches_.find(id);
            if (it != touches_.end()) {
                // The out events work on a copy because the entry is erased first; a listener that
                // begins the same id again gets a fresh touch.
                Pointer gone = it->second.pointer;
                touches_.erase(it);
                moveOver(gone, nullptr, sp, mods);
            }
        }
    });
}

void Stage::injectKey(bool down, uint32_t keyCode, uint32_t charCode, KeyLocation location, KeyModifiers mods) {
    guarded([&] {
        InteractiveObject* f = focus();
        // Holds the focused object during dispatch. Without one the stage gets the key directly.
        std::shared_ptr<InteractiveObject> target = f ? sharedOf(f) : nullptr;
        auto e = std::make_shared<KeyboardEvent>(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, true,
                                                 charCode, keyCode, location, mods.ctrl, mods.alt, mods.shift,
                                                 mods.ctrl, mods.command);
        if (target)
            target->dispatchEvent(e);
        else
            dispatchEvent(e);
    });
}

}  // namespace platform
