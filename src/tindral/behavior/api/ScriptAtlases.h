#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations on the texture atlases. Static members of Script.
struct ScriptAtlases {
    // Applied when the next scene loads.
    static void loadAtlas(rt::Int atlasID);
    static void unloadAtlas(rt::Int atlasID);
    // False for an atlas the game does not have.
    static bool atlasIsLoaded(rt::Int atlasID);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
