#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A button that only answers a press: a click sound and its animation from the start.
class ActorEvents_194 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_194)

    void init() override;
};

}  // namespace scripts
