#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The actor fades in over a puff when it is created.
class Design_32_32_Entrance : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Design_32_32_Entrance)

    void init() override;
};

}  // namespace scripts
