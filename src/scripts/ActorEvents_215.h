#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The key-remap button of the control "ammo2": a press makes it wait ("on"), and the next key pressed
// becomes the control's only key.
class ActorEvents_215 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_215)

    void init() override;
};

}  // namespace scripts
