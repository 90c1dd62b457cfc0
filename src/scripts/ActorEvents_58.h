#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A Miner's mine: sinks slowly, hurts the ship it meets, and can be shot down by the ship's laser.
class ActorEvents_58 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_58)

    void init() override;

private:
    void spark();
};

}  // namespace scripts
