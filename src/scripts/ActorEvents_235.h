#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The store link of this game, on the title and info screens: a press flashes it for 150 ms and opens the
// store page (its link "235" in the game data); presses while it flashes are ignored, so a double click opens the page
// once.
class ActorEvents_235 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_235)

    void init() override;
    // The screen closes: the link leaves with an explosion.
    void _customEvent_Exit();
};

}  // namespace scripts
