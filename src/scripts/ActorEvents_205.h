#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The FullScreen toggle: a press switches between window and full screen and saves the choice at once.
class ActorEvents_205 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_205)

    void init() override;
};

}  // namespace scripts
