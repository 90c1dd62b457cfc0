#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A link button of the About and info screens: every press opens the invitation to the developer's chat server.
class ActorEvents_86 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_86)

    void init() override;
};

}  // namespace scripts
