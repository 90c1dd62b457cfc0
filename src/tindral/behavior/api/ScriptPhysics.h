#pragma once

#include <box2d/b2_math.h>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations on the physics settings and the units between pixels and physics units. Static members
// of Script.
struct ScriptPhysics {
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

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
