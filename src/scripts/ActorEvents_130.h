#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Spread ammunition button of the heads-up display: at its start it moves to the place the on-screen arrow
// layout leaves it.
class ActorEvents_130 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_130)

    void init() override;
};

}  // namespace scripts
