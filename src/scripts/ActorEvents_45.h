#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Miner: flies to a random point high on the screen, stops, lays a mine that sinks toward the ship, drifts a
// little and picks its next point, for as long as it lives.
class ActorEvents_45 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_45)

    // The point it flies to (compared with its centre).
    rt::Float _MineX{};
    rt::Float _MineY{};
    // On its way there.
    bool _Mining{};

    void init() override;
    void _customEvent_Mine();
    void _customEvent_Shield();
    void _customEvent_Recharge();
};

}  // namespace scripts
