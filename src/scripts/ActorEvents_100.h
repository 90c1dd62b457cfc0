#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The game-over heading: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_100 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_100)
};

}  // namespace scripts
