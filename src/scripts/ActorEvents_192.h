#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The reset-tutorials button: a press makes every tutorial prompt due again; it lights for 100 ms.
class ActorEvents_192 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_192)

    void init() override;
};

}  // namespace scripts
