#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Resume button of the pause and options menu: a press closes the menu.
class ActorEvents_49 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_49)

    void init() override;
};

}  // namespace scripts
