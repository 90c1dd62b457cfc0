#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/ArrayBase.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Types.h"
#include "tindral/Control.h"

namespace platform {
class Event;
}

namespace tindral {

// Keyboard, mouse and touch state turned into named controls. Events update the state when they arrive; the
// flags that last one step (pressed, released) are cleared by update, which the engine calls after every step.
class Input {
public:
    static std::shared_ptr<rt::StringMap<std::shared_ptr<Control>>> controls;
    // Controls by key code.
    static std::shared_ptr<rt::IntMap<std::shared_ptr<rt::Array<std::shared_ptr<Control>>>>> keyControls;
    // In root pixels (scene pixels times Engine.SCALE).
    static rt::Float mouseX, mouseY;
    static bool mouseDown, mousePressed, mouseReleased;
    static bool enabled;

    // Defines a control for each entry of the settings' key mapping.
    static void loadInputConfig();
    // Subscribes to the stage's keyboard, mouse and touch events; once, and only when Engine.stage is set.
    static void enable();
    // Defines the control (replacing the keys of an existing one) and binds each key code to it.
    static void define(const std::string& name, const std::vector<rt::Int>& keys);
    static bool pressed(const std::string& name);
    static bool released(const std::string& name);
    static bool check(const std::string& name);
    static void update();
    static void resetStatics();

    static void onKeyDown(const std::shared_ptr<platform::Event>& event);
    static void onKeyUp(const std::shared_ptr<platform::Event>& event);
    static void onMouseDown(const std::shared_ptr<platform::Event>& event);
    static void onMouseUp(const std::shared_ptr<platform::Event>& event);
    static void onMouseMove(const std::shared_ptr<platform::Event>& event);
    static void onTouchBegin(const std::shared_ptr<platform::Event>& event);
    static void onTouchMove(const std::shared_ptr<platform::Event>& event);
    static void onTouchEnd(const std::shared_ptr<platform::Event>& event);

private:
    static void key(rt::Int code, bool down);
    static void refreshMouse();
};

}  // namespace tindral
