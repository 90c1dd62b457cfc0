#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The panel of the return-to-title confirmation: a still element; other scripts place, move and remove it, and it does
// nothing of its own.
class ActorEvents_169 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_169)
};

}  // namespace scripts
