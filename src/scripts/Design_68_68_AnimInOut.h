#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// An interface element that plays its "in" animation (the default), rests on "static", and on Exit plays "exit"
// and removes itself; with a SelfExit time it leaves by itself after resting that long.
class Design_68_68_AnimInOut : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Design_68_68_AnimInOut)

    rt::Float _Duration{};
    rt::Float _SelfExit{};

    void init() override;
    void _customEvent_Exit();

private:
    // Once the element leaves, its pending rest step must not bring the resting look back.
    bool leaving_ = false;
};

}  // namespace scripts
