#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// Keeps its actor inside the screen horizontally, off screen too.
class Design_11_11_CannotExitScreen : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Design_11_11_CannotExitScreen)

    void init() override;

    // One step of the clamp: an actor past the camera's left edge is put back on it, one past the right edge with
    // its right edge on the camera's right edge, and stops sideways either way. The ship and the movement
    // behaviour run it in their steps too.
    static void keepOnScreen(tindral::models::Actor& actor);
};

}  // namespace scripts
