#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The spawn puff: removes itself 200 ms after it starts.
class ActorEvents_43 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_43)

    static constexpr rt::Float LIFETIME = 200;

    void init() override;
};

}  // namespace scripts
