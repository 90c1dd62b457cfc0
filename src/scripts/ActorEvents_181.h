#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The spare pointer ornament: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_181 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_181)
};

}  // namespace scripts
