#include "tindral/Input.h"

#include <set>
#include <utility>

#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/Key.h"

namespace tindral {

namespace {

struct Subscription {
    const char* type;
    rt::Function listener;
};

std::vector<Subscription>& subscriptions() {
    static std::vector<Subscription> list;
    return list;
}
std::weak_ptr<platform::Stage> subscribedStage;

std::set<rt::Int>& heldKeys() {
    static std::set<rt::Int> keys;
    return keys;
}

std::shared_ptr<Engine::ListenerList> listOf(std::shared_ptr<Engine::ListenerList> Engine::*member) {
    return Engine::engine ? (*Engine::engine).*member : nullptr;
}

}  // namespace

std::shared_ptr<rt::StringMap<std::shared_ptr<Control>>> Input::controls =
    std::make_shared<rt::StringMap<std::shared_ptr<Control>>>();
std::shared_ptr<rt::IntMap<std::shared_ptr<rt::Array<std::shared_ptr<Control>>>>> Input::keyControls =
    std::make_shared<rt::IntMap<std::shared_ptr<rt::Array<std::shared_ptr<Control>>>>>();
rt::Float Input::mouseX = 0, Input::mouseY = 0;
bool Input::mouseDown = false, Input::mousePressed = false, Input::mouseReleased = false;
bool Input::enabled = false;

void Input::loadInputConfig() {
    if (!Config::keys) return;
    for (const auto& name : Config::keys->keys()) {
        std::vector<rt::Int> codes;
        if (auto names = Config::keys->get(name).as<rt::ArrayBase>()) {
            for (rt::Int i = 0; i < names->length(); ++i) {
                rt::Int code = Key::codeOf(names->getDynamic(i).toString());
                if (code >= 0) codes.push_back(code);
            }
        }
        define(name, codes);
    }
}

void Input::enable() {
    if (enabled || !Engine::stage) return;
    enabled = true;
    auto& subs = subscriptions();
    subs = {
        {platform::KeyboardEvent::KEY_DOWN, rt::Function::fromLambda(&Input::onKeyDown)},
        {platform::KeyboardEvent::KEY_UP, rt::Function::fromLambda(&Input::onKeyUp)},
        {platform::MouseEvent::MOUSE_DOWN, rt::Function::fromLambda(&Input::onMouseDown)},
        {platform::MouseEvent::MOUSE_UP, rt::Function::fromLambda(&Input::onMouseUp)},
        {platform::MouseEvent::MOUSE_MOVE, rt::Function::fromLambda(&Input::onMouseMove)},
        {platform::TouchEvent::TOUCH_BEGIN, rt::Function::fromLambda(&Input::onTouchBegin)},
        {platform::TouchEvent::TOUCH_MOVE, rt::Function::fromLambda(&Input::onTouchMove)},
        {platform::TouchEvent::TOUCH_END, rt::Function::fromLambda(&Input::onTouchEnd)},
    };
    for (const auto& s : subs) Engine::stage->addEventListener(s.type, s.listener);
    subscribedStage = Engine::stage;
}

void Input::define(const std::string& name, const std::vector<rt::Int>& keys) {
    auto control = controls->get(name);
    if (control) {
        for (rt::Int code : *control->keys) {
            if (auto bound = keyControls->get(code)) bound->remove(control);
        }
        control->keys->clear();
    } else {
        control = std::make_shared<Control>(name);
        controls->set(name, control);
    }
    for (rt::Int code : keys) {
        control->keys->push(code);
        auto bound = keyControls->get(code);
        if (!bound) {
            bound = std::make_shared<rt::Array<std::shared_ptr<Control>>>();
            keyControls->set(code, bound);
        }
        if (!bound->contains(control)) bound->push(control);
    }
}

bool Input::pressed(const std::string& name) {
    auto c = controls->get(name);
    return c && c->pressed;
}

bool Input::released(const std::string& name) {
    auto c = controls->get(name);
    return c && c->released;
}

bool Input::check(const std::string& name) {
    auto c = controls->get(name);
    return c && c->down;
}

void Input::refreshMouse() {
    if (!Engine::stage) return;
    rt::Float sx = Engine::screenScaleX != 0 ? Engine::screenScaleX : 1;
    rt::Float sy = Engine::screenScaleY != 0 ? Engine::screenScaleY : 1;
    mouseX = (Engine::stage->pointerX() - Engine::screenOffsetX) / sx;
    mouseY = (Engine::stage->pointerY() - Engine::screenOffsetY) / sy;
}

void Input::update() {
    refreshMouse();
    for (const auto& [name, control] : *controls) {
        control->pressed = false;
        control->released = false;
    }
    mousePressed = false;
    mouseReleased = false;
}

void Input::resetStatics() {
    if (auto stage = subscribedStage.lock()) {
        for (const auto& s : subscriptions()) stage->removeEventListener(s.type, s.listener);
    }
    subscriptions().clear();
    subscribedStage.reset();
    heldKeys().clear();
    enabled = false;
    controls = std::make_shared<rt::StringMap<std::shared_ptr<Control>>>();
    keyControls = std::make_shared<rt::IntMap<std::shared_ptr<rt::Array<std::shared_ptr<Control>>>>>();
    mouseX = mouseY = 0;
    mouseDown = mousePressed = mouseReleased = false;
}

void Input::key(rt::Int code, bool down) {
    // A held key repeats its down event: the control is pressed once.
    if (down ? !heldKeys().insert(code).second : heldKeys().erase(code) == 0) return;
    auto bound = keyControls->get(code);
    if (!bound) return;
    for (const auto& control : *bound) {
        if (down) {
            if (control->held++ == 0) {
                control->down = true;
                control->pressed = true;
            }
        } else if (control->held > 0 && --control->held == 0) {
            control->down = false;
            control->released = true;
        }
    }
}

void Input::onKeyDown(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::KeyboardEvent>(event);
    if (!e) return;
    key(static_cast<rt::Int>(e->keyCode), true);
    if (auto l = listOf(&Engine::whenAnyKeyPressedListeners)) Engine::invokeListeners2(l, rt::Dynamic(event));
}

void Input::onKeyUp(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::KeyboardEvent>(event);
    if (!e) return;
    key(static_cast<rt::Int>(e->keyCode), false);
    if (auto l = listOf(&Engine::whenAnyKeyReleasedListeners)) Engine::invokeListeners2(l, rt::Dynamic(event));
}

void Input::onMouseDown(const std::shared_ptr<platform::Event>&) {
    refreshMouse();
    mouseDown = true;
    mousePressed = true;
}

void Input::onMouseMove(const std::shared_ptr<platform::Event>&) {
    refreshMouse();
}

void Input::onMouseUp(const std::shared_ptr<platform::Event>&) {
    refreshMouse();
    mouseDown = false;
    mouseReleased = true;
}

void Input::onTouchBegin(const std::shared_ptr<platform::Event>& event) {
    if (auto l = listOf(&Engine::whenMTStartListeners)) Engine::invokeListeners2(l, rt::Dynamic(event));
}

void Input::onTouchMove(const std::shared_ptr<platform::Event>& event) {
    if (auto l = listOf(&Engine::whenMTDragListeners)) Engine::invokeListeners2(l, rt::Dynamic(event));
}

void Input::onTouchEnd(const std::shared_ptr<platform::Event>& event) {
    if (auto l = listOf(&Engine::whenMTEndListeners)) Engine::invokeListeners2(l, rt::Dynamic(event));
}

}  // namespace tindral
