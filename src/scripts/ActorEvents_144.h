#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The kills row of the statistics screen: a still element; other scripts place, move and remove it, and it does nothing
// of its own.
class ActorEvents_144 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_144)
};

}  // namespace scripts
