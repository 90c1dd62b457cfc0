#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The footer of the About screen: a still element; other scripts place, move and remove it, and it does nothing of its
// own.
class ActorEvents_96 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_96)
};

}  // namespace scripts
