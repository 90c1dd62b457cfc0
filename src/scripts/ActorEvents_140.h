#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The lifetime statistics panel: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_140 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_140)
};

}  // namespace scripts
