#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The heading of the pause menu: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_219 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_219)
};

}  // namespace scripts
