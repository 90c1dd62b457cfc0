#pragma once

#include <string>

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Carrier: sways like a patrolling Bomber, launches Bombers every few seconds and fires aimed shots from a
// left and a right gun, each of which can be shot off. It takes the player's shots itself and hands each hit to
// its enemy package.
class ActorEvents_201 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_201)

    // The guns left, "Full", "Left", "Right" or "Empty"; also the name of its resting animation ("Spawn" + it
    // while launching).
    std::string _Animation;

    void init() override;
    void _customEvent_Shield();
    void _customEvent_Recharge();

private:
    void launch();
    void fire(bool right);
};

}  // namespace scripts
