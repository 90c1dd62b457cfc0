#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The title logo: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_69 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_69)
};

}  // namespace scripts
