#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The extra-life label over the ship: it settles after 120 ms and leaves by itself 750 ms later.
// It leaves with its exit picture, 120 ms long.
class ActorEvents_126 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_126)

    void init() override;
    // Leaves: the exit picture, then gone.
    void _customEvent_Exit();
};

}  // namespace scripts
