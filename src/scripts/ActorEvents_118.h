#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The TripleShot pickup label: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_118 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_118)
};

}  // namespace scripts
