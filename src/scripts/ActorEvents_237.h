#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The info card shown between games: it fades in and out among a shower of explosions and sparks.
class ActorEvents_237 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_237)

    void init() override;
    // The info screen closes: the card fades out (the scene recycles it).
    void _customEvent_Exit();

private:
    // Fifteen explosions and fifteen sparks within the next 200 ms, over the card as it is when each falls.
    void bursts();
};

}  // namespace scripts
