#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A link button of the About and info screens: every press opens the developer's donation page.
class ActorEvents_231 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_231)

    void init() override;
};

}  // namespace scripts
