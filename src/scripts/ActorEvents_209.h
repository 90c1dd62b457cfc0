#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The key-remap button of the control "right": a press makes it wait ("on"), and the next key pressed
// becomes the control's only key.
class ActorEvents_209 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_209)

    void init() override;
};

}  // namespace scripts
