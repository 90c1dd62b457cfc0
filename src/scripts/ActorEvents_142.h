#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The heading of the best results: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_142 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_142)
};

}  // namespace scripts
