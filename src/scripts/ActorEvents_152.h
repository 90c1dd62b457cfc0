#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The enemy icon of the statistics screen: it leaves with an explosion when the screen closes.
class ActorEvents_152 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_152)

    // The screen closes.
    void _customEvent_Exit();
};

}  // namespace scripts
