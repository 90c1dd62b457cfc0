#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The prompt under the title: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_73 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_73)
};

}  // namespace scripts
