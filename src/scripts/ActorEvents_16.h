#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Bomber: sways near where it was made until it is told to attack, then dives and, a quarter of the way down,
// homes on the ship in three steps of rising speed. Ramming the ship hurts it and costs the Bomber.
class ActorEvents_16 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_16)

    // Told to attack (diving or homing); never cleared.
    bool _Bomb{};
    // Homing on the ship; a Carrier also sets it on a Bomber it launches, to hold back its patrol.
    bool _Bomb2{};

    void init() override;
    void _customEvent_Bomb();
    void _customEvent_Bomb2();
    void _customEvent_Bomb3();
    void _customEvent_Shield();
    void _customEvent_Recharge();

private:
    bool patrolling() const { return !_Bomb && !_Bomb2; }
};

}  // namespace scripts
