#pragma once

#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral {
class Engine;
}

namespace tindral::behavior {

// The base of every game script, and the static scripting API through which scripts reach the engine. Here:
// the statics the engine core writes.
class Script : public rt::Object {
public:
    static std::shared_ptr<Engine> engine;
    // Scene position of the last mouse press and release, written by the engine's logic step.
    static rt::Float mpx, mpy, mrx, mry;
    static std::shared_ptr<rt::Object> lastCreatedActor, lastCreatedJoint, lastCreatedRegion,
        lastCreatedTerrainRegion;
    static bool imageApiAutoscale;

    static void resetStatics();
};

}  // namespace tindral::behavior
