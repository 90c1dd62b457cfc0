#pragma once

#include <string>

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A minus or plus button of an options row: a press hands the step ("plusMusic", "minusTilt", ...) to the
// scene, which applies it.
class ActorEvents_185 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_185)

    // The setting the button belongs to: "Music", "Effect" or "Tilt".
    std::string _ID;

    void init() override;
};

}  // namespace scripts
