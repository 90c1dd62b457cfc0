#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tindral/behavior/ScriptFrame.h"

namespace platform {
class TouchEvent;
}

namespace scripts {

// Turns its actor into an on-screen button for a named control: a mouse press or a touch on it presses the
// control as its key would, letting go releases it, and the actor shows its normal, hover or pressed look.
// Buttons of one name share the list of the touches that hold them.
class Design_3_3_OnScreenButton : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Design_3_3_OnScreenButton)

    using TouchList = std::shared_ptr<rt::DynamicArray>;

    std::string _NormalAnimation;
    std::string _PressedAnimation;
    std::string _Control;
    bool _ShowOnlyinMobileGames{};
    bool _Down{};
    bool _AllowSlide{};
    std::string _HoverAnimation;
    TouchList _TouchingIDs;
    bool _OnSelf{};
    bool _WasTouching{};
    bool _EnableMultiTouch{};
    std::string _ButtonName;

    void init() override;

    // The touches holding the buttons of each name, shared by every button for the program's life.
    static rt::StringMap<TouchList>& touchMap();

private:
    void press();
    void release();
    void mouseOver(rt::Int state);
    // Takes the shared list and tells whether the touch point lies on the button; the touch's ID.
    rt::Int beginTouch(const std::shared_ptr<platform::TouchEvent>& event);
    void touchStarted(const std::shared_ptr<platform::TouchEvent>& event);
    void touchMoved(const std::shared_ptr<platform::TouchEvent>& event);
    void touchEnded(const std::shared_ptr<platform::TouchEvent>& event);
};

}  // namespace scripts
