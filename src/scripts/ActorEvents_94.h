#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A link button of the About and info screens: every press opens the developer's web site.
class ActorEvents_94 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_94)

    void init() override;
};

}  // namespace scripts
