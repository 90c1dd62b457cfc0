#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Vibrate toggle: a press switches vibration on or off.
class ActorEvents_183 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_183)

    void init() override;
};

}  // namespace scripts
