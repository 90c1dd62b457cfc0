#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations for random numbers. Static members of Script.
struct ScriptRandom {
    // A whole number from min(low, high) to max(low, high), both included, for any two Ints.
    static rt::Int randomInt(rt::Int low, rt::Int high);
    static rt::Float randomFloat();
    static rt::Float randomFloatBetween(rt::Float low, rt::Float high);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
