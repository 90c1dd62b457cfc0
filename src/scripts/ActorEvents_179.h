#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The blinker of the options tutorial: while it lives, every corner icon restarts its animation together,
// every 500 ms.
class ActorEvents_179 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_179)

    void init() override;
};

}  // namespace scripts
