#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A link button of the About and info screens: every press opens the developer's social page.
class ActorEvents_82 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_82)

    void init() override;
};

}  // namespace scripts
