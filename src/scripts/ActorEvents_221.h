#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The reset-controls button: gives every control its built-in keys back. It shows "on" (and takes no press)
// while a remap button waits for a key.
class ActorEvents_221 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_221)

    void init() override;
};

}  // namespace scripts
