#pragma once

#include <memory>

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// An enemy's shield bubble: moves with its enemy (its anchor), takes one of the ship's laser shots for it and then
// tells the enemy to grow a new one. It goes when its enemy goes.
class ActorEvents_56 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_56)

    // The enemy it protects; set by the enemy right after making the bubble.
    std::shared_ptr<tindral::models::Actor> _Anchor;

    void init() override;
};

}  // namespace scripts
