#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The extra-life offer button: a press hands the offer to the scene.
class ActorEvents_112 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_112)

    void init() override;
};

}  // namespace scripts
