#pragma once

#include <string>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations on the input state: keys, the mouse and the cursor; mouse positions in scene pixels.
// Static members of Script.
struct ScriptInput {
    static bool isKeyDown(const std::string& key);
    static bool isKeyPressed(const std::string& key);
    static bool isKeyReleased(const std::string& key);
    // The control key or the command key.
    static bool isCtrlDown();
    static bool isShiftDown();
    static bool isMouseDown();
    static bool isMousePressed();
    static bool isMouseReleased();
    // On the screen.
    static rt::Float getMouseX();
    static rt::Float getMouseY();
    // In the scene: the screen position plus the view's edge.
    static rt::Float getMouseWorldX();
    static rt::Float getMouseWorldY();
    // Where the mouse was last pressed and released, in whole pixels of the screen.
    static rt::Float getMousePressedX();
    static rt::Float getMousePressedY();
    static rt::Float getMouseReleasedX();
    static rt::Float getMouseReleasedY();
    static void simulateKeyPress(const std::string& key);
    static void simulateKeyRelease(const std::string& key);
    static void showCursor();
    static void hideCursor();

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
