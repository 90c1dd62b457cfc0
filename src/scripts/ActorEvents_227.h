#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The arrow-layout selector: its four quarters choose where the on-screen arrow buttons go.
class ActorEvents_227 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_227)

    void init() override;
};

}  // namespace scripts
