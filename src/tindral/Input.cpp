/*
 * Keeps named controls in step with the keys and gamepad inputs mapped to them, and holds the
 * pointer, swipe and accelerometer readings. enable hooks the handlers to the stage and the
 * devices; what they report ends in controlPressed or controlReleased, which change the control,
 * queue it in _controlsToReset and call its key listeners. mapKey and unmapKey edit a control's
 * key list together with _keyControlMap and then recompute the control, so a key already held
 * takes effect at once. update closes a logic step: it publishes the last swipe, rereads the
 * pointer and clears the one-step flags. resetStatics ends the subscriptions first and then
 * restores the start values.
 */
#include "tindral/Input.h"

#include <cmath>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/Multitouch.h"
#include "runtime/ArrayBase.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/Key.h"
#include "tindral/ZorvGestureAgent.h"
#include "tindral/ZorvGestureEvent.h"

namespace tindral {

// The same list declares the fields in the class, defines them here and restores them in
// resetStatics, so a new static goes into the list alone. The trailing ... swallows the kept flag,
// which matters only to the reset.
#define DEFINE(type, name, start, ...) type Input::name = start;
TINDRAL_INPUT_STATICS(DEFINE)
#undef DEFINE

namespace {

// Removal needs the same type and listener that were added, so both stay together here. type is a
// bare pointer and must outlive the entry.
struct Subscription {
    const char* type;
    rt::Function listener;
    int priority;
};

// The stage listeners enable adds, kept so that resetStatics removes exactly those.
std::vector<Subscription>& stageSubscriptions() {
    static std::vector<Subscription> list;
    return list;
}
// Weak, so neither the stage nor the root is kept alive for the sake of a later removal; if one is
// already gone, resetStatics skips its removal.
std::weak_ptr<platform::Stage> subscribedStage;
std::weak_ptr<platform::Sprite> swipeRoot;
// One shared Function object, so that enable adds and resetStatics removes the very same listener.
rt::Function& swipeListener() {
    static rt::Function f = rt::Function::fromLambda(&Input::onSwipe);
    return f;
}

// Adapts takePointer, which takes no event, to the listener signature. Each call wraps a new
// Function; the copy kept in stageSubscriptions is the one that gets removed.
rt::Function pointerListener() {
    return rt::Function::fromLambda([](const std::shared_ptr<platform::Event>&) { Input::takePointer(); });
}

void removeKeyOnce(Control& control, rt::Int code) {
    control.keys->remove(code);
}

// Exactly one of the two flags is true in the calls from controlPressed and controlReleased.
// Nothing is called until the engine exists, has its key poll flag set and has a listener list
// under the control's name.
void callKeyListeners(const Control& control, bool pressed, bool released) {
    auto* engine = Engine::engine.get();
    if (!engine || !engine->keyPollOccurred || !engine->whenKeyPressedListeners) return;
    if (auto list = engine->whenKeyPressedListeners->get(control.name))
        Engine::invokeListeners3(list, pressed, released);
}

}  // namespace

std::shared_ptr<Control> Input::controlNamed(const std::string& controlName) {
    auto control = _controlMap->get(controlName);
    if (!control) {
        control = std::make_shared<Control>(controlName);
        _controlMap->set(controlName, control);
    }
    return control;
}

// Subscriptions must end before the fields are reset: _zorvAgent is still needed for detach, and
// no handler should run against half-restored state.
void Input::resetStatics() {
    if (auto stage = subscribedStage.lock()) {
        for (const auto& s : stageSubscriptions()) stage->removeEventListener(s.type, s.listener);
    }
    stageSubscriptions().clear();
    subscribedStage.reset();
    if (_zorvAgent) _zorvAgent->detach();
    if (auto root = swipeRoot.lock()) root->removeEventListener(ZorvGestureEvent::GESTURE_SWIPE, swipeListener());
    swipeRoot.reset();
    unsubscribeGamepads();
// An entry whose kept flag is true holds its value across the reset. The flag must be a constant
// expression, because if constexpr decides it at compile time.
#define RESET(type, name, start, kept) \
    if constexpr (!(kept)) name = start;
    TINDRAL_INPUT_STATICS(RESET)
#undef RESET
}

void Input::define(const std::string& controlName, const std::shared_ptr<rt::Array<rt::Int>>& keyCodes) {
    if (_controlMap->exists(controlName)) {
        unmapControl(controlName);
    } else {
        _controlMap->set(controlName, std::make_shared<Control>(controlName));
    }
    // Null is allowed and leaves the control in place with no keys.
    if (!keyCodes) return;
    // A copy: the list may be the control's own key list.
    const auto codes = keyCodes->copy();
    for (rt::Int code : codes->items()) mapKey(code, controlName);
}

void Input::mapKey(rt::Int keyCode, const std::string& controlName) {
    // The key leaves its old control before it joins the new one. If it is held at that moment,
    // the old control is released (unless another input holds it) and the new one is pressed,
    // without waiting for another key event.
    if (auto previous = _keyControlMap->get(keyCode)) {
        removeKeyOnce(*previous, keyCode);
        controlStateUpdated(previous);
    }
    auto control = controlNamed(controlName);
    // The push must come before controlStateUpdated, which reads the key list to find out what is
    // held.
    control->keys->push(keyCode);
    controlStateUpdated(control);
    _keyControlMap->set(keyCode, control);
}

void Input::unmapKey(rt::Int keyCode) {
    if (auto previous = _keyControlMap->get(keyCode)) {
        removeKeyOnce(*previous, keyCode);
        controlStateUpdated(previous);
    }
    // Runs for a key that drives no control too, where there is no control to update.
    _keyControlMap->remove(keyCode);
}

// Editing the returned list by hand changes what heldPressure counts but not _keyControlMap, which
// routes the key events; go through mapKey and unmapKey to change both.
std::shared_ptr<rt::Array<rt::Int>> Input::getKeys(const std::string& controlName) {
    auto control = _controlMap->get(controlName);
    return control ? control->keys : nullptr;
}

namespace {

// Empties the list and the map side together, so no key goes on pointing at this control.
void dropKeys(Control& control) {
    while (!control.keys->empty()) Input::_keyControlMap->remove(control.keys->pop());
}

void dropButtons(Control& control) {
    while (!control.buttons->empty()) {
        auto button = control.buttons->pop();
        if (button) Input::_joyControlMap->remove(button->id);
    }
}

}  // namespace

void Input::unmapControl(const std::string& controlName) {
    auto control = _controlMap->get(controlName);
    if (!control) return;
    dropKeys(*control);
    dropButtons(*control);
    // With no inputs left nothing can hold the control, so it is released directly, without asking
    // heldPressure.
    if (control->down) controlReleased(control);
}

void Input::unmapKeyboardFromControl(const std::string& controlName) {
    auto control = _controlMap->get(controlName);
    if (!control) return;
    dropKeys(*control);
    // Recomputed rather than released: a gamepad input that is still held keeps the control down.
    controlStateUpdated(control);
}

void Input::unmapJoystickFromControl(const std::string& controlName) {
    auto control = _controlMap->get(controlName);
    if (!control) return;
    dropButtons(*control);
    controlStateUpdated(control);
}

void Input::loadInputConfig() {
    // Without configured keys the present controls stay as they are.
    if (!Config::keys) return;
    for (const auto& name : Config::keys->keys()) {
        auto codes = std::make_shared<rt::Array<rt::Int>>();
        // A value that is not an array leaves codes empty: the control is still made, but no key
        // drives it.
        if (auto names = Config::keys->get(name).as<rt::ArrayBase>()) {
            for (rt::Int i = 0; i < names->length(); ++i)
                codes->push(Key::keyFromName(names->getDynamic(i).toString()));
        }
        auto control = std::make_shared<Control>(name);
        // The control it replaces leaves the key and gamepad maps: no key or input may go on driving an
        // orphan that no name reaches. Its gamepad inputs pass to the new control.
        if (auto old = _controlMap->get(name)) {
            // The test against old spares a key that has since been taken by another control.
            for (rt::Int code : old->keys->items())
                if (_keyControlMap->get(code) == old) _keyControlMap->remove(code);
            for (const auto& button : old->buttons->items()) {
                if (!button || _joyControlMap->get(button->id) != old) continue;
                _joyControlMap->set(button->id, control);
                control->buttons->push(button);
            }
        }
        _controlMap->set(name, control);
        control->keys = codes;
        for (rt::Int code : codes->items()) _keyControlMap->set(code, control);
    }
}

// True for as long as the control is held, while pressed and released last until the next update.
// An unknown name reads as false in all three.
bool Input::check(const std::string& controlName) {
    auto c = _controlMap->get(controlName);
    return c && c->down;
}

bool Input::pressed(const std::string& controlName) {
    auto c = _controlMap->get(controlName);
    return c && c->pressed;
}

bool Input::released(const std::string& controlName) {
    auto c = _controlMap->get(controlName);
    return c && c->released;
}

// 1.0 for a key or button, the axis's distance from centre for a stick, 0 for an unknown or
// released control.
rt::Float Input::getButtonPressure(const std::string& controlName) {
    auto c = _controlMap->get(controlName);
    return c ? c->pressure : 0;
}

// Presses the control without touching _key, so no real input backs it: the next
// controlStateUpdated or inputReleased that finds nothing held releases it.
void Input::simulateKeyPress(const std::string& controlName) {
    if (auto c = _controlMap->get(controlName)) controlPressed(c, 1.0);
}

void Input::simulateKeyRelease(const std::string& controlName) {
    if (auto c = _controlMap->get(controlName)) controlReleased(c);
}

void Input::controlPressed(const std::shared_ptr<Control>& control, rt::Float pressure) {
    if (!control) return;
    // A second input on a control already down changes the pressure alone: no new pressed flag and
    // no listener call.
    if (control->down) {
        control->pressure = pressure;
        return;
    }
    control->down = true;
    control->pressed = true;
    control->pressure = pressure;
    // Queued so that update clears the flags. A press and a release within one step queue the
    // control twice and leave both flags set until then; clearing twice does no harm.
    _controlsToReset->push(control);
    callKeyListeners(*control, true, false);
}

void Input::controlReleased(const std::shared_ptr<Control>& control) {
    // A control that is not down gets no released flag and no listener call, so each release
    // follows a press.
    if (!control || !control->down) return;
    control->down = false;
    control->released = true;
    control->pressure = 0;
    _controlsToReset->push(control);
    callKeyListeners(*control, false, true);
}

// Starts at 0, meaning nothing held. One held key gives 1.0; among held axes the larger distance
// wins, so 0.4 and 0.7 give 0.7.
rt::Float Input::heldPressure(const Control& control, bool allDevices) {
    rt::Float value = 0;
    for (rt::Int code : control.keys->items()) {
        if (_key->get(code)) {
            value = 1.0;
            break;
        }
    }
    for (const auto& button : control.buttons->items()) {
        if (!button || button->a->length() < 3) continue;
        const rt::Array<rt::Int>& a = *button->a;
        auto read = [&](const JoystickState& state) {
            rt::Int index = a.get(2), direction = a.get(3);
            switch (a.get(JoystickButton::TYPE)) {
                case JoystickButton::AXIS:
                    // axisState holds the side the axis is on (-1, 0 or 1), so an input mapped to
                    // the other side of the same axis does not count.
                    if (state.axisState->get(index) == direction)
                        value = std::max(value, std::abs(state.axisPressure->get(index)));
                    break;
                case JoystickButton::HAT:
                    if (direction != 0 && state.hatState->get(index) == direction) value = 1.0;
                    break;
                case JoystickButton::BUTTON:
                    if (state.buttonState->get(index)) value = 1.0;
                    break;
                default:
                    break;
            }
        };
        if (allDevices && !multipleGamepadsEnabled) {
            for (const auto& [id, state] : *_joyState)
                if (state) read(*state);
        } else if (auto state = _joyState->get(a.get(JoystickButton::DEVICE))) {
            read(*state);
        }
    }
    return value;
}

void Input::controlStateUpdated(const std::shared_ptr<Control>& control) {
    if (!control) return;
    rt::Float value = heldPressure(*control, false);
    // Set even if the control stays down, so that a change of inputs leaves no stale pressure.
    // controlPressed and controlReleased then run only on a real change of down.
    control->pressure = value;
    if (value > 0 && !control->down) {
        controlPressed(control, value);
    } else if (value == 0 && control->down) {
        controlReleased(control);
    }
}

// The caller must have marked the input as up already, or it would count as still held. With two
// keys on a control, letting go of the first finds 1.0 from the second and keeps it down.
void Input::inputReleased(const std::shared_ptr<Control>& control) {
    if (!control) return;
    rt::Float still = heldPressure(*control, true);
    if (still > 0 && control->down) {
        control->pressure = still;
        return;
    }
    controlReleased(control);
}

void Input::enable() {
    // A second call would add each listener twice; without a stage nothing is subscribed and a
    // later call can still succeed.
    if (_enabled || !Engine::stage) return;
    auto& subs = stageSubscriptions();
    subs = {
        {platform::KeyboardEvent::KEY_DOWN, rt::Function::fromLambda(&Input::onKeyDown), 2},
        {platform::KeyboardEvent::KEY_UP, rt::Function::fromLambda(&Input::onKeyUp), 2},
        {platform::MouseEvent::MOUSE_DOWN, rt::Function::fromLambda(&Input::onMouseDown), 2},
        {platform::MouseEvent::MOUSE_UP, rt::Function::fromLambda(&Input::onMouseUp), 2},
        {platform::MouseEvent::MOUSE_WHEEL, rt::Function::fromLambda(&Input::onMouseWheel), 2},
        {platform::MouseEvent::RIGHT_MOUSE_DOWN, rt::Function::fromLambda(&Input::onRightMouseDown), 2},
        {platform::MouseEvent::RIGHT_MOUSE_UP, rt::Function::fromLambda(&Input::onRightMouseUp), 2},
        {platform::MouseEvent::MIDDLE_MOUSE_DOWN, rt::Function::fromLambda(&Input::onMiddleMouseDown), 2},
        {platform::MouseEvent::MIDDLE_MOUSE_UP, rt::Function::fromLambda(&Input::onMiddleMouseUp), 2},
        {platform::MouseEvent::MOUSE_MOVE, pointerListener(), 2},
    };
    if (platform::Multitouch::supportsTouchEvents) {
        multiTouchPoints = std::make_shared<TouchMap>();
        platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
        subs.push_back({platform::TouchEvent::TOUCH_BEGIN, rt::Function::fromLambda(&Input::onTouchBegin), 0});
        subs.push_back({platform::TouchEvent::TOUCH_MOVE, rt::Function::fromLambda(&Input::onTouchMove), 0});
        subs.push_back({platform::TouchEvent::TOUCH_END, rt::Function::fromLambda(&Input::onTouchEnd), 0});
    }
    // The list is complete before this loop, so each listener added here is also recorded for
    // resetStatics.
    for (const auto& s : subs) Engine::stage->addEventListener(s.type, s.listener, false, s.priority);
    subscribedStage = Engine::stage;

    subscribeGamepads();

    if (Engine::engine && Engine::engine->root) {
        auto root = Engine::engine->root;
        _zorvAgent = std::make_shared<ZorvGestureAgent>(root, ZorvGestureAgent::GESTURE);
        root->addEventListener(ZorvGestureEvent::GESTURE_SWIPE, swipeListener());
        swipeRoot = root;
    }

    _swipeDirection = -1;
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    mouseX = mouseY = 0;
    accelX = accelY = accelZ = 0;
    numTouches = 0;
    _enabled = true;
}

// Turns stage coordinates into screen ones: the offset goes first, then the scale. A pointer at
// 330 with offset 10 and scale 2 gives 160.
void Input::takePointer() {
    if (!Engine::stage) return;
    // Before the screen is laid out its scale is 0; the pointer then reads as unscaled.
    rt::Float sx = Engine::screenScaleX != 0 ? Engine::screenScaleX : 1;
    rt::Float sy = Engine::screenScaleY != 0 ? Engine::screenScaleY : 1;
    mouseX = (Engine::stage->pointerX() - Engine::screenOffsetX) / sx;
    mouseY = (Engine::stage->pointerY() - Engine::screenOffsetY) / sy;
}

void Input::update() {
    // A swipe that arrived during the step turns into one flag here, which stays up through the
    // next step until the following update.
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    if (_swipeDirection >= 0) {
        switch (_swipeDirection) {
            case 0:
                swipedLeft = true;
                break;
            case 1:
                swipedRight = true;
                break;
            case 2:
                swipedUp = true;
                break;
            default:
                swipedDown = true;
                break;
        }
        // The flags are set before this call, so the listeners can read which way the swipe went.
        if (Engine::engine && Engine::engine->whenSwipedListeners)
            Engine::invokeListeners(Engine::engine->whenSwipedListeners);
        _swipeDirection = -1;
    }
    if (platform::Accelerometer::isSupported()) {
        accelX = platform::Accelerometer::x();
        accelY = platform::Accelerometer::y();
        accelZ = platform::Accelerometer::z();
    }
    takePointer();
    // Popping empties the queue as the flags are cleared. down and pressure are left alone, so a
    // held control stays held.
    while (!_controlsToReset->empty()) {
        auto control = _controlsToReset->pop();
        if (!control) continue;
        control->pressed = false;
        control->released = false;
    }
    mousePressed = mouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
}

}  // namespace tindral
