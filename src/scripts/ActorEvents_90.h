#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Return button of the About and statistics screens: a press goes back to the title.
class ActorEvents_90 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_90)

    void init() override;
    // The screen closes: the button leaves with an explosion.
    void _customEvent_Exit();
};

}  // namespace scripts
