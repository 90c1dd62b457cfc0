#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The tilt sensitivity row of the options: it puts its minus and plus buttons beside itself.
class ActorEvents_190 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_190)

    // Declared with the row; nothing of it reads them.
    rt::Float _HP{};
    rt::Float _MaxHP{};

    void init() override;
};

}  // namespace scripts
