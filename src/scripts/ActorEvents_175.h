#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The spare twinkle ornament: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_175 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_175)
};

}  // namespace scripts
