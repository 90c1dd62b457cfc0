#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A link button of the About and info screens: every press opens the store page of the developer's other game.
class ActorEvents_233 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_233)

    void init() override;
};

}  // namespace scripts
