#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The FireRateUp pickup label: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_124 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_124)
};

}  // namespace scripts
