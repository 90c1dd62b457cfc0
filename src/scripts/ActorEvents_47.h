#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The corner icon that opens the options: when its screen closes it leaves with a spark.
class ActorEvents_47 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_47)

    // The screen closes.
    void _customEvent_Exit();
};

}  // namespace scripts
