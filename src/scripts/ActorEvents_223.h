#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The shooting tutorial's press-any-key prompt: 200 ms after it appears it pauses the game, and from a second
// later any key lets the game run on and sends the prompt away (its exit animation).
class ActorEvents_223 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_223)

    // The prompt accepts a key.
    bool _Tap{};

    void init() override;

    // Whether a game was in play when the prompt paused it: the key gives that back, not more.
    bool gameWasOn = false;
};

}  // namespace scripts
