#include "tindral/behavior/api/ScriptPhysics.h"

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/input/Mouse.h"
#include "runtime/Class.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Record.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::behavior::api {

namespace {

// The debug drawer's sprite would otherwise go on showing its last drawing.
void clearDebugDrawing() {
    if (Engine::NO_PHYSICS) return;
    rt::Object* drawer = Engine::debugDrawer.get();
    const rt::Class* cls = drawer ? drawer->getClass() : nullptr;
    if (!cls || !cls->hasMethod("GetSprite")) return;
    if (auto sprite = cls->callMethod(*drawer, "GetSprite", {}).as<platform::Sprite>()) sprite->graphics()->clear();
}

std::shared_ptr<rt::Record> getGravityByName() {
    const b2Vec2 v = ScriptPhysics::getGravity();
    return rt::Record::make({{"x", rt::Dynamic(rt::Float(v.x))}, {"y", rt::Dynamic(rt::Float(v.y))}});
}

}  // namespace

// ---- physics and units

b2Vec2 ScriptPhysics::getGravity() {
    Engine& e = game();
    if (e.world) return e.world->get().GetGravity();
    Script::dummyVec.Set(static_cast<float>(e.gravityX), static_cast<float>(e.gravityY));
    return Script::dummyVec;
}

void ScriptPhysics::setGravity(rt::Float x, rt::Float y) {
    Engine& e = game();
    e.gravityX = x;
    e.gravityY = y;
    if (e.world) e.world->get().SetGravity(b2Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void ScriptPhysics::enableContinuousCollisions() {
    // Box2D keeps the switch per world; the engine has one world at a time.
    if (auto& world = game().world) world->get().SetContinuousPhysics(true);
}

void ScriptPhysics::enableDebugDrawing() {
    Engine::DEBUG_DRAW = true;
    clearDebugDrawing();
}

void ScriptPhysics::disableDebugDrawing() {
    Engine::DEBUG_DRAW = false;
    clearDebugDrawing();
}

rt::Float ScriptPhysics::toPhysicalUnits(rt::Float value) {
    return Engine::toPhysicalUnits(value);
}

rt::Float ScriptPhysics::toPixelUnits(rt::Float value) {
    return Engine::toPixelUnits(value);
}

void ScriptPhysics::setTimeScale(rt::Float scale) {
    Engine::timeScale = scale;
}

rt::Int ScriptPhysics::getStepSize() {
    return Engine::STEP_SIZE;
}

// ---- input

bool ScriptPhysics::isKeyDown(const std::string& key) {
    return Input::check(key);
}

bool ScriptPhysics::isKeyPressed(const std::string& key) {
    return Input::pressed(key);
}

bool ScriptPhysics::isKeyReleased(const std::string& key) {
    return Input::released(key);
}

bool ScriptPhysics::isCtrlDown() {
    return Input::check(Engine::INTERNAL_CTRL) || Input::check(Engine::INTERNAL_COMMAND);
}

bool ScriptPhysics::isShiftDown() {
    return Input::check(Engine::INTERNAL_SHIFT);
}

bool ScriptPhysics::isMouseDown() {
    return Input::mouseDown;
}

bool ScriptPhysics::isMousePressed() {
    return Input::mousePressed;
}

bool ScriptPhysics::isMouseReleased() {
    return Input::mouseReleased;
}

rt::Float ScriptPhysics::getMouseX() {
    return Input::mouseX / Engine::SCALE;
}

rt::Float ScriptPhysics::getMouseY() {
    return Input::mouseY / Engine::SCALE;
}

rt::Float ScriptPhysics::getMouseWorldX() {
    return (Input::mouseX + Engine::cameraX) / Engine::SCALE;
}

rt::Float ScriptPhysics::getMouseWorldY() {
    return (Input::mouseY + Engine::cameraY) / Engine::SCALE;
}

rt::Float ScriptPhysics::getMousePressedX() {
    return Script::mpx;
}

rt::Float ScriptPhysics::getMousePressedY() {
    return Script::mpy;
}

rt::Float ScriptPhysics::getMouseReleasedX() {
    return Script::mrx;
}

rt::Float ScriptPhysics::getMouseReleasedY() {
    return Script::mry;
}

void ScriptPhysics::simulateKeyPress(const std::string& key) {
    Input::simulateKeyPress(key);
}

void ScriptPhysics::simulateKeyRelease(const std::string& key) {
    Input::simulateKeyRelease(key);
}

void ScriptPhysics::showCursor() {
    platform::Mouse::show();
}

void ScriptPhysics::hideCursor() {
    platform::Mouse::hide();
}

// ---- game attributes

rt::Dynamic ScriptPhysics::getGameAttribute(const std::string& name) {
    return game().getGameAttribute(name);
}

void ScriptPhysics::setGameAttribute(const std::string& name, const rt::Dynamic& value) {
    game().setGameAttribute(name, value);
}

// ---- atlases and fonts

void ScriptPhysics::loadAtlas(rt::Int atlasID) {
    rt::deref(game().atlasesToLoad).set(atlasID, atlasID);
}

void ScriptPhysics::unloadAtlas(rt::Int atlasID) {
    rt::deref(game().atlasesToUnload).set(atlasID, atlasID);
}

bool ScriptPhysics::atlasIsLoaded(rt::Int atlasID) {
    const auto& atlases = rt::deref(models::GameModel::get()).atlases;
    if (!atlases) return false;
    const auto atlas = atlases->get(atlasID);
    return atlas && atlas->active;
}

std::shared_ptr<models::Font> ScriptPhysics::getFont(rt::Int fontID) {
    return rt::deref(Data::get()->resources).get(fontID).as<models::Font>();
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptPhysics)
    table.staticMethod("getGravity", &getGravityByName);
    RT_STATIC_METHOD(setGravity);
    RT_STATIC_METHOD(enableContinuousCollisions);
    RT_STATIC_METHOD(enableDebugDrawing);
    RT_STATIC_METHOD(disableDebugDrawing);
    RT_STATIC_METHOD(toPhysicalUnits);
    RT_STATIC_METHOD(toPixelUnits);
    RT_STATIC_METHOD(setTimeScale);
    RT_STATIC_METHOD(getStepSize);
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
    RT_STATIC_METHOD(getGameAttribute);
    RT_STATIC_METHOD(setGameAttribute);
    RT_STATIC_METHOD(loadAtlas);
    RT_STATIC_METHOD(unloadAtlas);
    RT_STATIC_METHOD(atlasIsLoaded);
    RT_STATIC_METHOD(getFont);
TINDRAL_SCRIPT_AREA_END()
