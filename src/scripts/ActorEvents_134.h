#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The SuperBeamer: always shielded, it chases the ship sideways, dodges now and then, and fires straight down
// with a third of the Beamer's cooldown.
class ActorEvents_134 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_134)

    // A shot went off less than 1 s ago.
    bool _FireCooldown{};
    // A dodge is in progress.
    bool _Dodge{};

    void init() override;
    void _customEvent_Dodge();
    void _customEvent_Shield();
    void _customEvent_Recharge();
};

}  // namespace scripts
