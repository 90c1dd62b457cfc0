#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Triple ammunition button of the heads-up display: at its start it moves to the place the on-screen arrow
// layout leaves it.
class ActorEvents_136 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_136)

    void init() override;
};

}  // namespace scripts
