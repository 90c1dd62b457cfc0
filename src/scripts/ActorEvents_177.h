#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The spare divider ornament: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_177 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_177)
};

}  // namespace scripts
