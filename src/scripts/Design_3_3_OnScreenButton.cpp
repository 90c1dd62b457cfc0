#include "scripts/Design_3_3_OnScreenButton.h"

#include "platform/events/TouchEvent.h"
#include "tindral/Engine.h"
#include "tindral/models/actor/ActorType.h"

namespace scripts {

namespace {
constexpr rt::Int ENTERED = 1;
constexpr rt::Int PRESSED = 3;
constexpr rt::Int RELEASED = 5;
constexpr rt::Int LEFT = -1;
}  // namespace

rt::StringMap<Design_3_3_OnScreenButton::TouchList>& Design_3_3_OnScreenButton::touchMap() {
    static rt::StringMap<TouchList> map;
    return map;
}

void Design_3_3_OnScreenButton::init() {
    if (_ButtonName.empty() && actor->getType()) _ButtonName = actor->getType()->name;
    if (!touchMap().exists(_ButtonName)) touchMap().set(_ButtonName, std::make_shared<rt::DynamicArray>());
    actor->anchorToScreen();
    actor->setAnimation(_NormalAnimation);
    // A desktop game has no use for a mobile-only button; it registers nothing, so that no engine-wide touch
    // listener outlives the actor and presses its control from where the actor used to be.
    if (_ShowOnlyinMobileGames) {
        recycleActor(actor);
        return;
    }
    for (rt::Int state : {PRESSED, RELEASED, ENTERED, LEFT}) {
        addMouseOverActorListener(actor, listener([this, state](rt::Int delivered) {
                                      if (delivered == state) mouseOver(state);
                                  }));
    }
    addMultiTouchStartListener(listener([this](std::shared_ptr<platform::TouchEvent> e) { touchStarted(e); }));
    addMultiTouchMoveListener(listener([this](std::shared_ptr<platform::TouchEvent> e) { touchMoved(e); }));
    addMultiTouchEndListener(listener([this](std::shared_ptr<platform::TouchEvent> e) { touchEnded(e); }));
}

void Design_3_3_OnScreenButton::press() {
    simulateKeyPress(_Control);
    actor->setAnimation(_PressedAnimation);
}

void Design_3_3_OnScreenButton::release() {
    simulateKeyRelease(_Control);
}

void Design_3_3_OnScreenButton::mouseOver(rt::Int state) {
    switch (state) {
        case PRESSED:
            press();
            _Down = true;
            break;
        case RELEASED:
            if (!_Down) break;
            release();
            actor->setAnimation(_HoverAnimation);
            _Down = false;
            break;
        case ENTERED:
            if (_AllowSlide && isMouseDown()) {
                press();
                _Down = true;
            } else {
                actor->setAnimation(_HoverAnimation);
            }
            break;
        case LEFT:
            // Whatever "Allow Slide" says, a button the mouse held lets go of its control when the mouse leaves
            // it: nothing later would release it, and the ship would steer on by itself.
            if (_Down) release();
            actor->setAnimation(_NormalAnimation);
            _Down = false;
            break;
        default:
            break;
    }
}

rt::Int Design_3_3_OnScreenButton::beginTouch(const std::shared_ptr<platform::TouchEvent>& event) {
    _TouchingIDs = touchMap().get(_ButtonName);
    if (!_TouchingIDs) {
        _TouchingIDs = std::make_shared<rt::DynamicArray>();
        touchMap().set(_ButtonName, _TouchingIDs);
    }
    using tindral::Engine;
    const rt::Float x = (event->stageX - Engine::screenOffsetX) / (Engine::SCALE * Engine::screenScaleX);
    const rt::Float y = (event->stageY - Engine::screenOffsetY) / (Engine::screenScaleY * Engine::SCALE);
    const rt::Float left = actor->getX();
    const rt::Float top = actor->getY();
    _OnSelf = x > left && x < left + actor->getWidth() && y > top && y < top + actor->getHeight();
    return event->touchPointID;
}

void Design_3_3_OnScreenButton::touchStarted(const std::shared_ptr<platform::TouchEvent>& event) {
    if (!_EnableMultiTouch || !event) return;
    const rt::Int id = beginTouch(event);
    // A stale entry of this touch (its end went elsewhere) is dropped before the touch counts again.
    _TouchingIDs->remove(id);
    if (_OnSelf) {
        press();
        _TouchingIDs->push(id);
    }
}

void Design_3_3_OnScreenButton::touchMoved(const std::shared_ptr<platform::TouchEvent>& event) {
    if (!_EnableMultiTouch || !event) return;
    const rt::Int id = beginTouch(event);
    _WasTouching = _TouchingIDs->contains(id);
    if (_OnSelf && !_WasTouching && _AllowSlide) {
        press();
        _TouchingIDs->push(id);
    } else if (!_OnSelf && _WasTouching) {
        // A touch that slides off lets go of the control, with or without "Allow Slide" (see the mouse's LEFT).
        release();
        actor->setAnimation(_NormalAnimation);
        _TouchingIDs->remove(id);
    }
}

void Design_3_3_OnScreenButton::touchEnded(const std::shared_ptr<platform::TouchEvent>& event) {
    if (!_EnableMultiTouch || !event) return;
    const rt::Int id = beginTouch(event);
    _WasTouching = _TouchingIDs->contains(id);
    // A touch that held the button and ends anywhere lets go of it.
    if (_WasTouching) {
        release();
        _TouchingIDs->remove(id);
        actor->setAnimation(_NormalAnimation);
    }
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_3_3_OnScreenButton)
    SCRIPT_OWNER();
    SCRIPT_ATTRIBUTE("Normal Animation", _NormalAnimation, "");
    SCRIPT_ATTRIBUTE("Pressed Animation", _PressedAnimation, "");
    SCRIPT_ATTRIBUTE("Control", _Control, "");
    SCRIPT_ATTRIBUTE("Show Only in Mobile Games", _ShowOnlyinMobileGames, false);
    SCRIPT_ATTRIBUTE("Down", _Down, false);
    SCRIPT_ATTRIBUTE("Allow Slide", _AllowSlide, false);
    SCRIPT_ATTRIBUTE("Hover Animation", _HoverAnimation, "");
    SCRIPT_ATTRIBUTE("Touching IDs", _TouchingIDs, nullptr);
    SCRIPT_ATTRIBUTE("On Self", _OnSelf, false);
    SCRIPT_ATTRIBUTE("Was Touching", _WasTouching, false);
    SCRIPT_ATTRIBUTE("Enable Multi-Touch", _EnableMultiTouch, true);
    SCRIPT_ATTRIBUTE("Button Name", _ButtonName, "");
TINDRAL_SCRIPT_END()
