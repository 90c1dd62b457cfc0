#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The music volume row of the options: it puts its minus and plus buttons beside itself.
class ActorEvents_51 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_51)

    void init() override;
};

}  // namespace scripts
