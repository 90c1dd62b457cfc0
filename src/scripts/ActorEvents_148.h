#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The games row of the statistics screen: a still element; other scripts place, move and remove it, and it does nothing
// of its own.
class ActorEvents_148 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_148)
};

}  // namespace scripts
