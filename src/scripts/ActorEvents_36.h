#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The impact spark: removes itself 200 ms after it starts.
class ActorEvents_36 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_36)

    static constexpr rt::Float LIFETIME = 200;

    void init() override;
};

}  // namespace scripts
