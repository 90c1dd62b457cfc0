#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The label of the highest wave: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_104 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_104)
};

}  // namespace scripts
