#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The effect volume row of the options: it puts its minus and plus buttons beside itself.
class ActorEvents_53 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_53)

    void init() override;
};

}  // namespace scripts
