#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The pickup capsule a destroyed enemy drops: it fades in, falls, and gives the ship that touches it the pickup
// its animation names.
class ActorEvents_62 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_62)

    void init() override;
};

}  // namespace scripts
