#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The ship's laser shot: damages the first enemy it touches and vanishes with a spark. Carriers take shots in
// their own way, so a shot flies on through them.
class ActorEvents_165 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_165)

    void init() override;
};

}  // namespace scripts
