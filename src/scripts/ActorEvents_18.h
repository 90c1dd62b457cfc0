#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The explosion: removes itself 200 ms after it starts.
class ActorEvents_18 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_18)

    static constexpr rt::Float LIFETIME = 200;

    void init() override;
};

}  // namespace scripts
