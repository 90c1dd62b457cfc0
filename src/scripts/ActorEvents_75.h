#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The About button of the title screen: a press opens the About screen.
class ActorEvents_75 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_75)

    void init() override;
};

}  // namespace scripts
