#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The label of the game's kills on the game-over screen: it settles on its still picture after 120 ms.
// It leaves with its exit picture, 120 ms long.
class ActorEvents_108 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_108)

    void init() override;
    // Leaves: the exit picture, then gone.
    void _customEvent_Exit();
};

}  // namespace scripts
