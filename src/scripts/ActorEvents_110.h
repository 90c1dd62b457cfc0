#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The label of the most kills: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_110 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_110)
};

}  // namespace scripts
