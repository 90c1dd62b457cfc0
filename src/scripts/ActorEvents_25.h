#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Beamer: moves only sideways, drifting around its column (Patrol) or dashing in from a side, weaving and
// leaving again (Pop), and fires straight down whenever the ship passes under it.
class ActorEvents_25 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_25)

    // A shot went off less than 3 s ago.
    bool _FireCooldown{};
    // The column a patrol drifts around (left edge, whole pixels).
    rt::Float _StartX{};
    // A Pop pass is leaving the screen.
    bool _Pop{};
    // The last 0-or-1 draw of a direction.
    rt::Float _Random{};

    void init() override;
    void _customEvent_Patrol();
    void _customEvent_Pop();
    void _customEvent_Shield();
    void _customEvent_Recharge();

private:
    // A new speed around 1 for each turn of the patrol.
    static rt::Float patrolSpeed();
};

}  // namespace scripts
