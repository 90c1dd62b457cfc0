#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The start-up splash: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_203 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_203)
};

}  // namespace scripts
