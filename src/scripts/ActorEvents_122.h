#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The SpeedUp pickup label: a still element; other scripts place, move and remove it, and it does nothing of its own.
class ActorEvents_122 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_122)
};

}  // namespace scripts
