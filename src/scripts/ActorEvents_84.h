#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A link button of the About and info screens: every press opens the developer's short-message page.
class ActorEvents_84 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_84)

    void init() override;
};

}  // namespace scripts
