#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Menu button of the return-to-title confirmation: back to the pause menu.
// It takes a press only from 120 ms after it appears (the click that opened the confirmation must not
// answer it), and only one.
class ActorEvents_173 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_173)

    bool _Active{};

    void init() override;
};

}  // namespace scripts
