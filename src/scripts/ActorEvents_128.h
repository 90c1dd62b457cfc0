#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The ShieldPickup pickup label: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_128 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_128)
};

}  // namespace scripts
