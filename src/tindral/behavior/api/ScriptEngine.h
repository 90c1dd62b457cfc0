#pragma once

#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Scene.h"

namespace tindral::behavior::api {

// The running engine and its scene as the script operations reach them; without one, the text error of a null
// access, which the calling script's dispatcher traces.
inline Engine& game() {
    return rt::deref(Script::engine);
}

inline models::Scene& scene() {
    return rt::deref(game().scene);
}

}  // namespace tindral::behavior::api
