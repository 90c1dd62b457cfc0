/*
 * Answers scripts' questions about keys and the mouse, and passes simulated keys and cursor
 * changes on. Nothing is kept here: each call reads the static state of Input, Engine or Script at
 * that moment, so two calls can differ once that state has been updated. Live mouse positions are
 * converted from scaled to unscaled pixels on the way out. The table at the end makes the same
 * functions callable by name.
 */
#include "tindral/behavior/api/ScriptInput.h"

#include "platform/input/Mouse.h"
#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/behavior/Script.h"

namespace tindral::behavior::api {

bool ScriptInput::isKeyDown(const std::string& key) {
    return Input::check(key);
}

bool ScriptInput::isKeyPressed(const std::string& key) {
    return Input::pressed(key);
}

bool ScriptInput::isKeyReleased(const std::string& key) {
    return Input::released(key);
}

bool ScriptInput::isCtrlDown() {
    // Either key counts, so a script's shortcut works with both keyboard layouts without asking
    // which one is there.
    return Input::check(Engine::INTERNAL_CTRL) || Input::check(Engine::INTERNAL_COMMAND);
}

bool ScriptInput::isShiftDown() {
    return Input::check(Engine::INTERNAL_SHIFT);
}

bool ScriptInput::isMouseDown() {
    return Input::mouseDown;
}

bool ScriptInput::isMousePressed() {
    return Input::mousePressed;
}

bool ScriptInput::isMouseReleased() {
    return Input::mouseReleased;
}

rt::Float ScriptInput::getMouseX() {
    // Takes the display scale out again: with SCALE 2, a mouseX of 300 gives 150.
    return Input::mouseX / Engine::SCALE;
}

rt::Float ScriptInput::getMouseY() {
    return Input::mouseY / Engine::SCALE;
}

rt::Float ScriptInput::getMouseWorldX() {
    // The camera offset is added before the division, so it must be in scaled pixels like the
    // mouse: mouse 100, camera 300 and SCALE 2 give 200.
    return (Input::mouseX + Engine::cameraX) / Engine::SCALE;
}

rt::Float ScriptInput::getMouseWorldY() {
    return (Input::mouseY + Engine::cameraY) / Engine::SCALE;
}

rt::Float ScriptInput::getMousePressedX() {
    // Handed out just as Script holds it, with no division by SCALE here, unlike getMouseX.
    return Script::mpx;
}

rt::Float ScriptInput::getMousePressedY() {
    return Script::mpy;
}

rt::Float ScriptInput::getMouseReleasedX() {
    return Script::mrx;
}

rt::Float ScriptInput::getMouseReleasedY() {
    return Script::mry;
}

void ScriptInput::simulateKeyPress(const std::string& key) {
    Input::simulateKeyPress(key);
}

void ScriptInput::simulateKeyRelease(const std::string& key) {
    Input::simulateKeyRelease(key);
}

void ScriptInput::showCursor() {
    platform::Mouse::show();
}

void ScriptInput::hideCursor() {
    platform::Mouse::hide();
}

}  // namespace tindral::behavior::api

// A method added to the struct also needs an entry here before scripts can reach it by name.
TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptInput)
    RT_STATIC_METHOD(isKeyDown);
    RT_STATIC_METHOD(isKeyPressed);
    RT_STATIC_METHOD(isKeyReleased);
    RT_STATIC_METHOD(isCtrlDown);
    RT_STATIC_METHOD(isShiftDown);
    RT_STATIC_METHOD(isMouseDown);
    RT_STATIC_METHOD(isMousePressed);
    RT_STATIC_METHOD(isMouseReleased);
    RT_STATIC_METHOD(getMouseX);
    RT_STATIC_METHOD(getMouseY);
    RT_STATIC_METHOD(getMouseWorldX);
    RT_STATIC_METHOD(getMouseWorldY);
    RT_STATIC_METHOD(getMousePressedX);
    RT_STATIC_METHOD(getMousePressedY);
    RT_STATIC_METHOD(getMouseReleasedX);
    RT_STATIC_METHOD(getMouseReleasedY);
    RT_STATIC_METHOD(simulateKeyPress);
    RT_STATIC_METHOD(simulateKeyRelease);
    RT_STATIC_METHOD(showCursor);
    RT_STATIC_METHOD(hideCursor);
TINDRAL_SCRIPT_AREA_END()
