// Input's handlers of keyboard, mouse, wheel, touch and swipe events.
#include <cmath>
#include <cstdint>

#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/ZorvGestureEvent.h"

namespace tindral {

namespace {

// The highest code accepted: 7000 passes, 7001 is ignored.
constexpr rt::Int HIGHEST_KEY_CODE = 7000;

// Takes the list as a member pointer so that the missing engine is handled in one place. The
// returned shared_ptr keeps the list alive while its listeners run.
std::shared_ptr<Engine::ListenerList> listOf(std::shared_ptr<Engine::ListenerList> Engine::*member) {
    return Engine::engine ? (*Engine::engine).*member : nullptr;
}

// ok tells a real code 0 from an ignored event. The range is checked before the cast to rt::Int,
// so a huge unsigned code cannot turn negative and pass.
rt::Int keyCodeOf(const std::shared_ptr<platform::Event>& event, bool& ok) {
    auto e = std::dynamic_pointer_cast<platform::KeyboardEvent>(event);
    ok = e && e->keyCode <= static_cast<std::uint32_t>(HIGHEST_KEY_CODE);
    return ok ? static_cast<rt::Int>(e->keyCode) : 0;
}

}  // namespace

void Input::onKeyDown(const std::shared_ptr<platform::Event>& event) {
    bool ok = false;
    rt::Int code = keyCodeOf(event, ok);
    if (!ok) return;
    // Repeated key-down events for a held key stop here and do not press the control again, but
    // the any-key listeners below still hear each of them.
    if (!_key->get(code)) {
        _key->set(code, true);
        controlPressed(_keyControlMap->get(code), 1.0);
    }
    Engine::invokeListeners2(listOf(&Engine::whenAnyKeyPressedListeners), rt::Dynamic(event));
}

void Input::onKeyUp(const std::shared_ptr<platform::Event>& event) {
    bool ok = false;
    rt::Int code = keyCodeOf(event, ok);
    if (!ok) return;
    if (_key->get(code)) {
        // Cleared before inputReleased, which reads _key to see whether another key still holds
        // the control.
        _key->set(code, false);
        inputReleased(_keyControlMap->get(code));
    }
    Engine::invokeListeners2(listOf(&Engine::whenAnyKeyReleasedListeners), rt::Dynamic(event));
}

namespace {

// A button's down flag runs from its down to its up event; pressed and released last until Input.update.
void buttonDown(bool& down, bool& pressed) {
    // A repeated down while the button is held raises no second pressed.
    if (down) return;
    down = pressed = true;
}

// Unlike buttonDown this has no test: an up whose down was not seen still reports released.
void buttonUp(bool& down, bool& released) {
    down = false;
    released = true;
}

}  // namespace

void Input::onMouseDown(const std::shared_ptr<platform::Event>&) {
    takePointer();
    buttonDown(mouseDown, mousePressed);
}
void Input::onMouseUp(const std::shared_ptr<platform::Event>&) {
    takePointer();
    buttonUp(mouseDown, mouseReleased);
}
void Input::onRightMouseDown(const std::shared_ptr<platform::Event>&) {
    takePointer();
    buttonDown(rightMouseDown, rightMousePressed);
}
void Input::onRightMouseUp(const std::shared_ptr<platform::Event>&) {
    takePointer();
    buttonUp(rightMouseDown, rightMouseReleased);
}
void Input::onMiddleMouseDown(const std::shared_ptr<platform::Event>&) {
    takePointer();
    buttonDown(middleMouseDown, middleMousePressed);
}
void Input::onMiddleMouseUp(const std::shared_ptr<platform::Event>&) {
    takePointer();
    buttonUp(middleMouseDown, middleMouseReleased);
}

void Input::onMouseWheel(const std::shared_ptr<platform::Event>& event) {
    mouseWheel = true;
    // The last event of a step wins: deltas 1 and then 2 leave 2, until update sets it back to 0.
    if (auto e = std::dynamic_pointer_cast<platform::MouseEvent>(event)) mouseWheelDelta = e->delta;
}

namespace {

// The touch's id as text, so begin, move and end of one finger meet in the same map entry. An
// event of another type counts as touch 0.
std::string touchKey(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::TouchEvent>(event);
    return std::to_string(e ? e->touchPointID : 0);
}

}  // namespace

void Input::onTouchBegin(const std::shared_ptr<platform::Event>& event) {
    // The listeners run first and so see the map and numTouches as they were before this touch.
    Engine::invokeListeners2(listOf(&Engine::whenMTStartListeners), rt::Dynamic(event));
    if (multiTouchPoints) multiTouchPoints->set(touchKey(event), event);
    ++numTouches;
}

void Input::onTouchMove(const std::shared_ptr<platform::Event>& event) {
    Engine::invokeListeners2(listOf(&Engine::whenMTDragListeners), rt::Dynamic(event));
    // Replaces the event stored for this touch, so the map holds its latest position; the count
    // does not change.
    if (multiTouchPoints) multiTouchPoints->set(touchKey(event), event);
}

void Input::onTouchEnd(const std::shared_ptr<platform::Event>& event) {
    // The ended touch is still in the map while these listeners run.
    Engine::invokeListeners2(listOf(&Engine::whenMTEndListeners), rt::Dynamic(event));
    // Only a touch that is held counts down: an end of an unknown touch must not drop the count below what
    // is held (or below 0).
    if (multiTouchPoints ? multiTouchPoints->remove(touchKey(event)) : numTouches > 0) --numTouches;
}

// Records the direction alone; update turns it into a flag and calls the listeners. A second swipe
// before that replaces the first.
void Input::onSwipe(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<ZorvGestureEvent>(event);
    if (!e) return;
    auto velocity = e->extra.as<GesturePoint>();
    if (!velocity || !std::isfinite(velocity->x) || !std::isfinite(velocity->y)) return;
    rt::Float x = velocity->x, y = velocity->y;
    // The larger component decides, and a tie counts as vertical. Velocity (5, -5) gives 2, up;
    // (5, -3) gives 1, right.
    if (std::abs(y) >= std::abs(x)) {
        _swipeDirection = y > 0 ? 3 : 2;
    } else {
        _swipeDirection = x > 0 ? 1 : 0;
    }
}

}  // namespace tindral
