#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The right on-screen arrow button (its press is the on-screen button behaviour's): it appears faintly, with a puff.
class ActorEvents_10 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_10)

    void init() override;
};

}  // namespace scripts
