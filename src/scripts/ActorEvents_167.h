#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The ReturnToTitle button of the pause menu and the game-over screen: a click sound, then the scene asks or leaves.
class ActorEvents_167 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_167)

    void init() override;
    // The screen closes: the button leaves with an explosion.
    void _customEvent_Exit();
};

}  // namespace scripts
