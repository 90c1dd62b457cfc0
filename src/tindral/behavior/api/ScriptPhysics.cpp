/*
 * Lets scripts read and change gravity, switch debug drawing and convert units. Gravity lives in
 * two places, the engine's gravityX and gravityY and the Box2D world; writes go to both, while
 * reads prefer the world and fall back on the engine's pair. The other settings are static members
 * of Engine, except continuous collisions, which belong to the world.
 */
#include "tindral/behavior/api/ScriptPhysics.h"

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Class.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Record.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2World.h"

namespace tindral::behavior::api {

namespace {

// The debug drawer's sprite would otherwise go on showing its last drawing.
void clearDebugDrawing() {
    // Without physics the drawer is not touched at all; otherwise both the drawer and its sprite
    // must exist before the clear.
    if (Engine::NO_PHYSICS) return;
    if (Engine::debugDrawer && Engine::debugDrawer->GetSprite()) Engine::debugDrawer->GetSprite()->graphics()->clear();
}

// The by-name form of getGravity: it repacks the b2Vec2 as a record, so that dynamic callers can
// read x and y as ordinary fields.
std::shared_ptr<rt::Record> getGravityByName() {
    const b2Vec2 v = ScriptPhysics::getGravity();
    return rt::Record::make({{"x", rt::Dynamic(rt::Float(v.x))}, {"y", rt::Dynamic(rt::Float(v.y))}});
}

}  // namespace

b2Vec2 ScriptPhysics::getGravity() {
    Engine& e = game();
    if (e.world) return e.world->get().GetGravity();
    // Script's shared vector serves as scratch space. The return is by value, so a later call that
    // overwrites it does not change a result already given out.
    Script::dummyVec.Set(static_cast<float>(e.gravityX), static_cast<float>(e.gravityY));
    return Script::dummyVec;
}

void ScriptPhysics::setGravity(rt::Float x, rt::Float y) {
    Engine& e = game();
    // Stored even when there is a world, so the engine's pair stays in step with it. The world
    // gets the values narrowed to float.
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
    // Clearing on both switches means that no old outlines stay on the sprite, whichever way the
    // flag goes.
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
TINDRAL_SCRIPT_AREA_END()
