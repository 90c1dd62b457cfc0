#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The ExitToTitle button of the return-to-title confirmation: leaves the game for the title.
// It takes a press only from 120 ms after it appears (the click that opened the confirmation must not
// answer it), and only one.
class ActorEvents_171 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_171)

    bool _Active{};

    void init() override;
};

}  // namespace scripts
