#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The wave banner: removes itself 1000 ms after it starts.
class ActorEvents_41 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_41)

    static constexpr rt::Float LIFETIME = 1000;

    void init() override;
};

}  // namespace scripts
