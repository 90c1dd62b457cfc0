#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The PlayAgain button of the game-over screen: a press starts a new game.
class ActorEvents_114 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_114)

    void init() override;
    // The screen closes: the button leaves with an explosion.
    void _customEvent_Exit();
};

}  // namespace scripts
