#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Stats button of the title screen: a press opens the statistics screen.
class ActorEvents_156 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_156)

    void init() override;
    // The screen closes: the button leaves with an explosion.
    void _customEvent_Exit();
};

}  // namespace scripts
