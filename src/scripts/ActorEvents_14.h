#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The enemies' laser shot: falls (or flies as its gun aimed it), hurts the ship it meets and vanishes.
class ActorEvents_14 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_14)

    void init() override;
};

}  // namespace scripts
