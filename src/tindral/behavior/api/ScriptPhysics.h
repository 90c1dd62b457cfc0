#pragma once

#include <box2d/b2_math.h>

#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::models {
class Font;
}

namespace tindral::behavior::api {

// The script operations on the physics settings, the units between pixels and physics units, the input state,
// the game attributes, the texture atlases and the fonts. Static members of Script.
struct ScriptPhysics {
    // ---- physics and units
    // The world's gravity, or without a world the engine's (gravityX, gravityY); by name a record {x, y}.
    static b2Vec2 getGravity();
    // The engine's gravity, and the world's when there is one.
    static void setGravity(rt::Float x, rt::Float y);
    static void enableContinuousCollisions();
    static void enableDebugDrawing();
    static void disableDebugDrawing();
    static rt::Float toPhysicalUnits(rt::Float value);
    static rt::Float toPixelUnits(rt::Float value);
    // Only stored: the game keeps running in 10 ms steps.
    static void setTimeScale(rt::Float scale);
    static rt::Int getStepSize();

    // ---- input; mouse positions in scene pixels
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

    // ---- game attributes: stored as given, null when absent
    static rt::Dynamic getGameAttribute(const std::string& name);
    static void setGameAttribute(const std::string& name, const rt::Dynamic& value);

    // ---- atlases (applied when the next scene loads) and fonts
    static void loadAtlas(rt::Int atlasID);
    static void unloadAtlas(rt::Int atlasID);
    // False for an atlas the game does not have.
    static bool atlasIsLoaded(rt::Int atlasID);
    // Null unless the resource with that ID is a font.
    static std::shared_ptr<models::Font> getFont(rt::Int fontID);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
