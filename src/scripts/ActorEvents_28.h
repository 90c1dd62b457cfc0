#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The lives display of the heads-up display: the scene draws the lives beside it; its script only holds Life.
class ActorEvents_28 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_28)

    rt::Float _Life{};
};

}  // namespace scripts
