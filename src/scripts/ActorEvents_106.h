#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The label of the top score: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_106 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_106)
};

}  // namespace scripts
