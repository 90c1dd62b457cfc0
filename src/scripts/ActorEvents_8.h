#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The left on-screen arrow button (its press is the on-screen button behaviour's): it appears faintly, with a puff.
class ActorEvents_8 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_8)

    void init() override;
};

}  // namespace scripts
